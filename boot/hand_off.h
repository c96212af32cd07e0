// What hand_off.S and the boot sequence know of each other.
#pragma once

#include <stdint.h>

// The boot monitor's a0-a3, where boot_main saved them beside its other registers. Left incomplete,
// so that C++ can pass them on but neither change nor copy them.
struct BootArgs;

extern "C" {

// The body of boot_main: the whole boot, from the banner to the kernel or a halt.
[[noreturn]] void boot_sequence(const BootArgs& boot_args);

// Jumps to `kernel_address`, which t9 holds too, with a0-a3, s0-s7, fp, ra and sp as they were when
// boot_main was entered.
[[noreturn]] void enter_kernel(uint32_t kernel_address, const BootArgs& boot_args);
}
