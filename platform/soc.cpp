// The platform operations on an AR7xxx/AR9xxx.
#include "platform/mips32.h"
#include "platform/platform.h"

namespace {

// A 16550 with its registers one word apart. Uncached, so that every access reaches it.
constexpr uint32_t UART_BASE = KSEG1 + 0x18020000;
constexpr uint32_t UART_THR = 0x00;
constexpr uint32_t UART_LSR = 0x14;

volatile uint32_t& uart_register(uint32_t offset) {
    return *reinterpret_cast<volatile uint32_t*>(UART_BASE + offset);
}

}  // namespace

uint32_t uart_read_lsr() {
    return uart_register(UART_LSR);
}

void uart_write_thr(uint32_t word) {
    uart_register(UART_THR) = word;
}

void dcache_writeback_invalidate_line(uint32_t line) {
    asm volatile("cache %0, 0(%1)" : : "i"(HIT_WRITEBACK_INV_D), "r"(line) : "memory");
}

void icache_invalidate_line(uint32_t line) {
    asm volatile("cache %0, 0(%1)" : : "i"(HIT_INVALIDATE_I), "r"(line) : "memory");
}

void memory_barrier() {
    asm volatile("sync" : : : "memory");
}

void halt() {
    for (;;) {
        // C++ lets a compiler drop an endless loop that has no side effect.
        asm volatile("");
    }
}
