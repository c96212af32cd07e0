/*
 * Implements the platform's hardware functions by appending each call to a log in the shared
 * host_platform, so that a test can script the UART's status, run loader code and compare the
 * order of its operations.
 */
#include "tests/host/host_platform.h"

#include <sstream>

#include "platform/platform.h"

HostPlatform host_platform;

namespace {

void record(const char* operation, uint32_t operand) {
    std::ostringstream text;
    text << operation << ' ' << std::hex << operand;
    host_platform.operations.push_back(text.str());
}

}  // namespace

uint32_t uart_read_lsr() {
    host_platform.operations.emplace_back("LSR");
    if (host_platform.lsr_values.empty()) {
        return LSR_THRE;
    }
    const uint32_t value = host_platform.lsr_values.front();
    host_platform.lsr_values.pop_front();
    return value;
}

void uart_write_thr(uint32_t word) {
    record("THR", word);
    host_platform.line += static_cast<char>(word);
}

void dcache_writeback_invalidate_line(uint32_t line) {
    record("D", line);
}

void icache_invalidate_line(uint32_t line) {
    record("I", line);
}

void memory_barrier() {
    host_platform.operations.emplace_back("sync");
}

void halt() {
    // The exception carries control out of the loader code, so halt() does not return to its
    // caller.
    throw Halted{};
}
