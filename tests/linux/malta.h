// QEMU's Malta board, whose own firmware is the boot monitor, driven through QEMU's gdb stub.
// Every call throws std::runtime_error once QEMU has ended, as it does at the time limit.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

class Malta {
public:
    static constexpr unsigned PC = 37;  // the stub's number for it; 0 to 31 are the usual registers

    // In the stub's numbering.
    enum class Trap { execute = 1, write = 2, read = 3 };

    // The processor waits at its reset vector.
    Malta(const std::string& image_path, const std::string& command_line, int seconds);
    ~Malta();
    Malta(const Malta&) = delete;
    Malta& operator=(const Malta&) = delete;

    // A trap stops the processor before the access.
    void set_trap(Trap trap, uint32_t address) { change_trap('Z', trap, address); }
    void clear_trap(Trap trap, uint32_t address) { change_trap('z', trap, address); }
    void run() { ask("c"); }
    void step() { ask("s"); }  // a branch together with its delay slot
    void detach() { ask("D"); }

    uint32_t get(unsigned reg);
    void set(unsigned reg, uint32_t value);
    uint32_t read_word(uint32_t address);

    // Reads the board's own serial port until `text` appears; false if QEMU ends first.
    bool await_serial(const std::string& text);
    const std::string& serial() const { return serial_; }

private:
    void change_trap(char verb, Trap trap, uint32_t address);
    std::string ask(const std::string& request);
    char receive() const;

    pid_t qemu_;
    int stub_;
    int serial_pipe_;
    std::string serial_;
};
