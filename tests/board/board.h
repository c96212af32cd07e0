// An emulated board: a big-endian 24Kc, RAM, a UART and just enough of a boot monitor. Caches and
// coprocessor 0 are not modelled; the instructions that would act on them are recorded instead.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/board/boot_image.h"
#include "tests/board/hardware.h"

struct uc_struct;

using Registers = std::array<uint32_t, 32>;

// What the boot monitor leaves behind. The other registers and all of RAM hold junk.
struct Monitor {
    std::array<uint32_t, 4> boot_args = {0x00000002, 0x80002000, 0xffffffff, 0x04000000};
    uint32_t status = 0x0040ff17;
    uint32_t config = 0x80008082;
};

enum class Stop { arrived, halted, crashed, hung };

struct Event {
    enum class Kind { mtc0, ehb, cache, sync, jr_hb, character };

    Kind kind;
    uint32_t which = 0;  // the coprocessor register or the cache operation
    uint32_t value = 0;  // the word written or the address
};

class Board {
public:
    static constexpr uint32_t RAM_SIZE = 64 << 20;
    static constexpr char JUNK = '\xdb';

    // Loads the image and stands ready to jump to its entry.
    explicit Board(const BootImage& image, const Monitor& monitor = {});
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // Runs on, and stops before the instruction at `address` when it next comes up.
    Stop run_to(uint32_t address);
    Stop run_to_halt() { return run_to(NOWHERE); }

    Registers registers() const;
    uint32_t pc() const { return pc_; }
    std::string_view ram(uint32_t address, size_t size) const;
    uint32_t ram_word(uint32_t address) const { return big_endian(ram(address, 4), 0); }

    // Where the loader keeps its state words, and the one that a boot's cost is measured by.
    uint32_t state_area() const { return state_area_; }
    uint32_t unpacked_size() const { return ram_word(state_area_ + 24); }

    std::string console() const;
    const std::vector<Event>& events() const { return events_; }
    const std::string& crash_reason() const { return crash_reason_; }
    // A delay slot that a branch-likely annuls counts too: it takes its place in the pipeline.
    uint64_t instructions() const { return instructions_; }
    uint32_t lowest_stack_pointer() const { return lowest_stack_pointer_; }

private:
    static constexpr uint32_t NOWHERE = 0xffffffff;

    void attach_hooks();
    void before_instruction(uint32_t pc);
    void after_instruction();
    void record_instruction();
    uint64_t patience() const;

    uint32_t read_uart();
    void write_uart(uint32_t word);

    uint32_t get(unsigned reg) const;
    void set(unsigned reg, uint32_t value);
    uint32_t operand_address() const { return get(current_.rs()) + current_.offset(); }
    void stop(Stop why);
    void crash(const std::string& reason);

    std::string ram_;
    std::unique_ptr<uc_struct, void (*)(uc_struct*)> cpu_;
    std::array<uint32_t, 32> coprocessor0_{};
    uint32_t state_area_;

    uint32_t pc_;
    Instruction current_;
    uint32_t destination_ = NOWHERE;
    uint64_t started_at_ = 0;
    std::optional<Stop> stop_;
    int uart_busy_reads_ = 0;

    std::vector<Event> events_;
    std::string crash_reason_;
    uint64_t instructions_ = 0;
    uint32_t lowest_stack_pointer_ = NOWHERE;
};
