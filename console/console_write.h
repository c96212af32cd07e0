// Polled, unbuffered output on the UART as the boot monitor set it up. Nothing times out: a UART
// that never becomes ready holds the caller for ever.
#pragma once

#include <stdint.h>

// Sends bits 7-0 of `word`, and returns once the UART can take the next character.
void uart_put_char(uint32_t word);

// Sends `length` bytes, with a CR after each LF. A length below 1 sends nothing, and neither does a
// lone NUL, which is how the formatter closes a format. `context` has no meaning.
void console_write(uint32_t context, const char* bytes, int32_t length);
