/*
 * Starts QEMU in a child process and controls it over two connections: a socket pair for gdb
 * packets and a pipe for serial output. Requests pass through ask(), which sends one packet and
 * waits for its reply, so a call that resumes the processor blocks until it stops again.
 */
#include "tests/linux/malta.h"

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <numeric>
#include <stdexcept>

#include "tests/rig/hex.h"
#include "tests/rig/shell.h"

namespace {

constexpr size_t WORD_DIGITS = 8;

uint32_t from_hex(const std::string& digits) {
    return static_cast<uint32_t>(std::stoul(digits, nullptr, 16));
}

}  // namespace

Malta::Malta(const std::string& image_path, const std::string& command_line, int seconds) {
    int stub[2];
    int serial[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, stub) != 0 || pipe(serial) != 0) {
        throw std::runtime_error("cannot make the connections to QEMU");
    }
    // With exec the shell becomes timeout, so qemu_ is the process that passes SIGTERM on to QEMU.
    // The -S option holds the processor until the first request to run.
    const std::string command =
        "exec timeout " + std::to_string(seconds) +
        " qemu-system-mips -M malta -cpu 74Kf -m 128 -nodefaults -display none -no-reboot"
        " -serial stdio -S -gdb chardev:stub -chardev socket,id=stub,fd=" +
        std::to_string(stub[1]) + " -kernel " + quote(image_path) + " -append " +
        quote(command_line) + " </dev/null";

    qemu_ = fork();
    if (qemu_ < 0) {
        throw std::runtime_error("cannot start QEMU");
    }
    if (qemu_ == 0) {
        dup2(serial[1], STDOUT_FILENO);
        dup2(serial[1], STDERR_FILENO);
        execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
        _exit(1);
    }
    // The child has its own copies of these ends. If the parent kept them open, its reads would
    // not see the end of the stream once QEMU is gone.
    close(stub[1]);
    close(serial[1]);
    stub_ = stub[0];
    serial_pipe_ = serial[0];
}

Malta::~Malta() {
    kill(qemu_, SIGTERM);
    waitpid(qemu_, nullptr, 0);
    close(stub_);
    close(serial_pipe_);
}

// The stub passes the registers all together, in order.
uint32_t Malta::get(unsigned reg) {
    // Each register takes eight digits, most significant first on this board, so PC, number 37,
    // starts at digit 296.
    return from_hex(ask("g").substr(reg * WORD_DIGITS, WORD_DIGITS));
}

void Malta::set(unsigned reg, uint32_t value) {
    // The packet repeats the registers below this one unchanged and ends with the new value.
    ask("G" + ask("g").substr(0, reg * WORD_DIGITS) + hex(value));
}

uint32_t Malta::read_word(uint32_t address) {
    return from_hex(ask("m" + hex(address) + ",4"));
}

bool Malta::await_serial(const std::string& text) {
    // Bytes from earlier calls stay in serial_, and reading stops right after the text.
    for (char byte = 0; !serial_.ends_with(text); serial_ += byte) {
        if (read(serial_pipe_, &byte, 1) != 1) {
            return false;
        }
    }
    return true;
}

void Malta::change_trap(char verb, Trap trap, uint32_t address) {
    ask(verb + std::to_string(static_cast<int>(trap)) + "," + hex(address) + ",4");
}

// A packet is "$<text>#<sum of the text's bytes, two digits>". The leading "+" acknowledges the
// stub's previous one.
std::string Malta::ask(const std::string& request) {
    const uint32_t sum = std::accumulate(request.begin(), request.end(), 0U);
    // Only the low byte of the sum counts: the request "g" is sent as "+$g#67".
    const std::string packet = "+$" + request + "#" + hex(sum).substr(6);
    // Without MSG_NOSIGNAL, a write after QEMU has ended would kill the tests with SIGPIPE.
    send(stub_, packet.data(), packet.size(), MSG_NOSIGNAL);

    // This also skips the two checksum digits that the previous call left unread.
    while (receive() != '$') {
    }
    std::string reply;
    for (char byte = 0; (byte = receive()) != '#';) {
        reply += byte;
    }
    if (reply.empty() || reply[0] == 'E' || reply[0] == 'W') {
        throw std::runtime_error("QEMU answers \"" + request + "\" with \"" + reply + "\"");
    }
    return reply;
}

char Malta::receive() const {
    char byte = 0;
    if (read(stub_, &byte, 1) != 1) {
        throw std::runtime_error("QEMU has ended");
    }
    return byte;
}
