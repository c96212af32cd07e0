/*
 * Sends bytes through the UART by polling, waiting for room both before and after each character.
 */
#include "console/console_write.h"

#include "platform/platform.h"

namespace {

void wait_for_thre() {
    while ((uart_read_lsr() & LSR_THRE) == 0) {
    }
}

}  // namespace

void uart_put_char(uint32_t word) {
    wait_for_thre();
    uart_write_thr(word);
    wait_for_thre();
}

void console_write(uint32_t /*context*/, const char* bytes, int32_t length) {
    // This also drops a "%c" whose argument is zero, unless a width makes the piece longer.
    if (length == 1 && bytes[0] == '\0') {
        return;
    }
    for (; length > 0; --length, ++bytes) {
        // Sign-extended whether or not the compiler's plain char is signed.
        uart_put_char(static_cast<uint32_t>(static_cast<int8_t>(*bytes)));
        if (*bytes == '\n') {
            uart_put_char('\r');
        }
    }
}
