// Everything the loader's C++ asks of the processor and the UART. soc.cpp implements it for the
// board; the host tests link a stand-in in its place.
#pragma once

#include <stdint.h>

// Line status bit: the transmit holding register can take a byte.
constexpr uint32_t LSR_THRE = 0x20;

// Each call is exactly one 32-bit access, which reaches the UART before the call returns.
[[nodiscard]] uint32_t uart_read_lsr();
void uart_write_thr(uint32_t word);

// `line` is the KSEG0 address of one cache line.
void dcache_writeback_invalidate_line(uint32_t line);
void icache_invalidate_line(uint32_t line);

// Earlier write-backs complete before any later memory access.
void memory_barrier();

// Spins until the board is reset.
[[noreturn]] void halt();
