// The kernel of an image that was given none: it shows what the loader handed it, and halts. It
// runs on the stack that the loader leaves it.
#include "console/console_printf.h"
#include "platform/platform.h"

extern "C" [[noreturn, gnu::section(".entry")]] void kernel_entry(uint32_t a0, uint32_t a1,
                                                                  uint32_t a2, uint32_t a3) {
    console_printf("Demo kernel: a0=%08x a1=%08x a2=%08x a3=%08x\n", a0, a1, a2, a3);
    halt();
}
