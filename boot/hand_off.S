// The two ends of the boot sequence. The kernel gets the boot monitor's registers back, and C++ can
// neither name those nor promise to leave the 16 bytes above the first stack pointer alone. So
// boot_main puts them away in the stack's first frame, and enter_kernel takes them out again.
//
// gp, k0 and k1 need no place there: compiled code never touches them.
#include "image/memory_map.h"

// The frame, lowest address first: boot_sequence's argument area, boot_args, the other registers.
#define FRAME_BOOT_ARGS ARGUMENT_AREA_SIZE
#define FRAME_SIZE      (FRAME_BOOT_ARGS + 14 * 4)

        // Applies sw or lw to each register and its slot, so that the two ends cannot disagree.
        .macro  for_monitor_registers operation
        .set    .Lslot, FRAME_BOOT_ARGS
        .irp    register, a0, a1, a2, a3, s0, s1, s2, s3, s4, s5, s6, s7, fp, ra
        \operation $\register, .Lslot($sp)
        .set    .Lslot, .Lslot + 4
        .endr
        .if     .Lslot != FRAME_SIZE || FRAME_SIZE % 8
        .error  "FRAME_SIZE must fit the registers exactly and keep sp 8-byte aligned"
        .endif
        .endm

        .set    noreorder
        .set    noat
        .text

// Entered from startup, with boot_args in a0-a3 and sp at first_stack_pointer.
        .globl  boot_main
        .type   boot_main, @function
boot_main:
        addiu   $sp, -FRAME_SIZE
        for_monitor_registers sw
        j       boot_sequence
         addiu  $a0, $sp, FRAME_BOOT_ARGS
        .size   boot_main, . - boot_main

// a0 = kernel_address; a1 = boot_args, whose address leads back to boot_main's frame.
        .globl  enter_kernel
        .type   enter_kernel, @function
enter_kernel:
        move    $t9, $a0
        addiu   $sp, $a1, -FRAME_BOOT_ARGS
        for_monitor_registers lw

        // The hazard barrier keeps the kernel's first fetch behind the cache operations.
        jr.hb   $t9
         addiu  $sp, FRAME_SIZE
        .size   enter_kernel, . - enter_kernel
