/*
 * Takes the board from the banner to the running kernel, or halts with a reason. Reading the
 * header comes first, since it sets the stream position, decoder settings and unpacked size that
 * the later steps take from state_area. The caches are synchronised only after the last kernel
 * byte is written, and the jump comes last because nothing returns from it.
 */
#include "boot/decode_kernel.h"
#include "boot/hand_off.h"
#include "boot/kernel_caches.h"
#include "boot/state_area.h"
#include "boot/stream.h"
#include "console/console_printf.h"
#include "image/memory_map.h"
#include "platform/platform.h"

namespace {

// The reason is itself a format without arguments, so it must hold no directive that takes one.
[[noreturn]] void halt_with(const char* reason) {
    console_printf(reason);
    console_printf("\nSystem halted!\n");
    halt();
}

}  // namespace

void boot_sequence(const BootArgs& boot_args) {
    console_printf("\n\nVeltran kernel loader for AR7XXX/AR9XXX\n");
    console_printf("Unpacks an LZMA kernel; its integrity is unchecked.\n");
    state_area.kernel_address = KERNEL_ADDRESS;

    if (stream_read_header() == HeaderOutcome::rejected) {
        halt_with("Incorrect LZMA stream properties!\n");
    }
    // An empty kernel would send the cache loop round the whole address space, and one that is too
    // long would overwrite the running loader.
    if (state_area.unpacked_size == 0 || state_area.unpacked_size > MAX_KERNEL_SIZE) {
        halt_with("Unsupported kernel size!\n");
    }

    console_printf("Decompressing kernel... ");
    if (decode_kernel() == DecodeOutcome::data_error) {
        console_printf("failed, ");
        halt_with("data error!\n");
    }
    console_printf("done!\n");

    const uint32_t kernel_address = state_area.kernel_address;
    sync_kernel_caches(kernel_address, state_area.unpacked_size);
    console_printf("Starting kernel at %08x...\n\n", kernel_address);
    enter_kernel(kernel_address, boot_args);
}
