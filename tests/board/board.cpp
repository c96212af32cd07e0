/*
 * Runs a boot image on the Unicorn emulator and records what it does to the hardware. A code hook
 * sees each instruction before it executes: it first finishes off the previous one, then decodes
 * the new one into current_, decides whether to stop, and logs cache, coprocessor and barrier
 * instructions in events_. The UART callbacks fire while that instruction executes and consult
 * current_ to judge the access. Whatever ends a run sets stop_, which run_to returns.
 */
#include "tests/board/board.h"

#include <endian.h>
#include <unicorn/unicorn.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

// Coprocessor 0 register numbers, used as indices into coprocessor0_.
constexpr unsigned STATUS = 12;
constexpr unsigned CONFIG = 16;
constexpr size_t UART_WINDOW_SIZE = 0x1000;

// The transmitter is busy for this many polls after each character.
constexpr int POLLS_PER_CHARACTER = 2;

void check(uc_err error) {
    if (error != UC_ERR_OK) {
        throw std::runtime_error(std::string("emulator: ") + uc_strerror(error));
    }
}

uc_engine* open_cpu() {
    uc_engine* cpu = nullptr;
    check(uc_open(UC_ARCH_MIPS, uc_mode(UC_MODE_MIPS32 | UC_MODE_BIG_ENDIAN), &cpu));
    check(uc_ctl_set_cpu_model(cpu, UC_CPU_MIPS32_24KC));
    return cpu;
}

}  // namespace

// The state area starts at the next multiple of 32 bytes after the image: 100 bytes put it at
// LOADER_BASE + 128.
Board::Board(const BootImage& image, const Monitor& monitor)
    : ram_(RAM_SIZE, JUNK),
      cpu_(open_cpu(), [](uc_engine* cpu) { uc_close(cpu); }),
      state_area_(LOADER_BASE + (static_cast<uint32_t>(image.bytes.size()) + 31) / 32 * 32),
      pc_(image.entry) {
    if (physical(image.address) + image.bytes.size() > RAM_SIZE) {
        throw std::runtime_error("the image does not fit in the board's RAM");
    }
    image.bytes.copy(&ram_[physical(image.address)], image.bytes.size());
    // The emulator works directly in ram_, so the string must never be reallocated. It is declared
    // before cpu_ and therefore outlives the engine.
    check(uc_mem_map_ptr(cpu_.get(), 0, RAM_SIZE, UC_PROT_ALL, ram_.data()));
    attach_hooks();

    // No two alike, and none a valid address.
    for (unsigned reg = AT; reg <= RA; ++reg) {
        set(reg, 0xdead0001 + (reg << 8));
    }
    for (unsigned i = 0; i < monitor.boot_args.size(); ++i) {
        set(A0 + i, monitor.boot_args[i]);
    }
    coprocessor0_[STATUS] = monitor.status;
    coprocessor0_[CONFIG] = monitor.config;
}

// Unicorn takes plain function pointers, so the lambdas capture nothing and get the board through
// the user data pointer. That pointer must stay valid as long as the engine runs.
void Board::attach_hooks() {
    const uc_cb_mmio_read_t on_read = [](uc_engine*, uint64_t, unsigned, void* board) -> uint64_t {
        return static_cast<Board*>(board)->read_uart();
    };
    const uc_cb_mmio_write_t on_write = [](uc_engine*, uint64_t, unsigned, uint64_t word,
                                           void* board) {
        static_cast<Board*>(board)->write_uart(static_cast<uint32_t>(word));
    };
    const uc_cb_hookcode_t on_code = [](uc_engine*, uint64_t pc, uint32_t, void* board) {
        static_cast<Board*>(board)->before_instruction(static_cast<uint32_t>(pc));
    };
    check(uc_mmio_map(cpu_.get(), physical(THR_ADDRESS), UART_WINDOW_SIZE, on_read, this, on_write,
                      this));
    uc_hook hook = 0;
    check(uc_hook_add(cpu_.get(), &hook, UC_HOOK_CODE, reinterpret_cast<void*>(on_code), this, 0,
                      UINT64_MAX));
}

Stop Board::run_to(uint32_t address) {
    destination_ = address;
    started_at_ = instructions_;
    stop_.reset();
    // The run goes on from pc_, the instruction that the last run stopped before. The hooks are
    // what normally end it, not the end address given here.
    const uc_err error = uc_emu_start(cpu_.get(), pc_, NOWHERE, 0, 0);
    // No hook asked for a stop, so the emulator gave up by itself. crash() sets stop_, which makes
    // the dereference below valid.
    if (!stop_) {
        crash(uc_strerror(error));
    }
    return *stop_;
}

void Board::before_instruction(uint32_t pc) {
    if (stop_) {
        uc_emu_stop(cpu_.get());  // the emulator cannot stop in a delay slot, so ask again
        return;
    }
    after_instruction();

    pc_ = pc;
    uint32_t word = 0;
    // RAM_SIZE divides both KSEG0 and KSEG1, so the remainder is the physical address: 0x81800000
    // gives 0x01800000.
    std::memcpy(&word, &ram_[pc % RAM_SIZE], sizeof(word));
    current_ = {be32toh(word)};

    // The count differs from started_at_ once an instruction has run, so a run that starts at its
    // own destination leaves it and stops on the next visit.
    if (pc == destination_ && instructions_ != started_at_) {
        stop(Stop::arrived);
    } else if (current_.jumps_to_itself(pc)) {
        stop(Stop::halted);
    } else if (instructions_ % (1 << 20) == 0 && instructions_ > patience()) {
        // The limit is worked out only every 1,048,576 instructions, as it has to read the
        // unpacked size from RAM.
        stop(Stop::hung);
    } else {
        ++instructions_;
        record_instruction();
    }
}

// The emulator has no hook after an instruction, so this runs before the next one.
void Board::after_instruction() {
    // This replaces what the emulator's own coprocessor 0 delivered with the recorded value,
    // before the next instruction can use it.
    if (current_.is_mfc0()) {
        set(current_.rt(), coprocessor0_[current_.rd()]);
    }
    if (current_.is_addiu() && current_.rt() == SP) {
        lowest_stack_pointer_ = std::min(lowest_stack_pointer_, get(SP));
    }
}

void Board::record_instruction() {
    if (current_.is_cache()) {
        // The cache instruction keeps its operation code in the bits where others name rt.
        events_.push_back({Event::Kind::cache, current_.rt(), operand_address()});
    } else if (current_.is_mtc0()) {
        coprocessor0_[current_.rd()] = get(current_.rt());
        events_.push_back({Event::Kind::mtc0, current_.rd(), get(current_.rt())});
    } else if (current_.is_ehb()) {
        events_.push_back({Event::Kind::ehb});
    } else if (current_.is_sync()) {
        events_.push_back({Event::Kind::sync});
    } else if (current_.is_jr_hb()) {
        events_.push_back({Event::Kind::jr_hb});
    }
}

// More instructions than any boot takes: the longest copy and the largest table need some 60
// million together, and bytes that do not compress at all about 200 each.
uint64_t Board::patience() const {
    // A size above KERNEL_ROOM counts as 0, so that a junk word cannot stretch the limit
    // enormously. 1 MiB allows 100,000,000 + 524,288,000 instructions.
    const uint64_t size = unpacked_size() <= KERNEL_ROOM ? unpacked_size() : 0;
    return 100'000'000 + 500 * size;
}

// Every bit but the one that counts says the opposite, to catch a test of the wrong bit.
uint32_t Board::read_uart() {
    // Cached and uncached addresses reach the same physical window, so only the instruction's own
    // operand address tells them apart.
    if (!current_.is_lw() || operand_address() != LSR_ADDRESS) {
        crash("a UART read that is not an uncached 32-bit load of LSR");
    }
    // After each character two polls report busy and the third reports ready, so a loader that
    // skips polling is caught in write_uart.
    if (uart_busy_reads_ > 0) {
        --uart_busy_reads_;
        return ~LSR_READY;
    }
    return LSR_READY;
}

void Board::write_uart(uint32_t word) {
    if (!current_.is_sw() || operand_address() != THR_ADDRESS) {
        crash("a UART write that is not an uncached 32-bit store to THR");
    } else if (uart_busy_reads_ > 0) {
        crash("a store to THR while the transmitter is busy");
    } else {
        uart_busy_reads_ = POLLS_PER_CHARACTER;
        // The whole word is kept, so sign extension stays visible in the events; console() narrows
        // it to a byte.
        events_.push_back({Event::Kind::character, 0, word});
    }
}

std::string Board::console() const {
    std::string text;
    for (const Event& event : events_) {
        if (event.kind == Event::Kind::character) {
            text += static_cast<char>(event.value);
        }
    }
    return text;
}

Registers Board::registers() const {
    Registers values{};
    for (unsigned reg = ZERO; reg <= RA; ++reg) {
        values[reg] = get(reg);
    }
    return values;
}

// The view looks into live RAM, so its contents change if the board runs on. An address past the
// end of RAM throws std::out_of_range.
std::string_view Board::ram(uint32_t address, size_t size) const {
    return std::string_view(ram_).substr(physical(address), size);
}

uint32_t Board::get(unsigned reg) const {
    uint32_t value = 0;
    uc_reg_read(cpu_.get(), static_cast<int>(UC_MIPS_REG_0 + reg), &value);
    return value;
}

void Board::set(unsigned reg, uint32_t value) {
    uc_reg_write(cpu_.get(), static_cast<int>(UC_MIPS_REG_0 + reg), &value);
}

void Board::stop(Stop why) {
    stop_ = why;
    uc_emu_stop(cpu_.get());
}

void Board::crash(const std::string& reason) {
    crash_reason_ = reason;
    stop(Stop::crashed);
}
