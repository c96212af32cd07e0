// The image's first byte. The boot monitor jumps here, wherever it has loaded the image, with the
// kernel's arguments in a0-a3.
//
// There is no stack yet, and up to the last jump the code may run away from its link address: it
// branches only relatively. Of the monitor's registers it changes t0-t3, ra and sp alone.
#include "image/memory_map.h"
#include "platform/mips32.h"

#define STATUS_MODE_BITS (STATUS_KSU | STATUS_ERL | STATUS_EXL | STATUS_IE)

        .set    noreorder
        .set    noat
        .section .startup, "ax"

        .globl  startup
        .type   startup, @function
startup:
        // Disarm the watchpoint and drop pending software interrupts.
        mtc0    $zero, CP0_WATCHLO
        mtc0    $zero, CP0_WATCHHI
        mtc0    $zero, CP0_CAUSE

        // Kernel mode with interrupts off, and coprocessor 0 usable.
        mfc0    $t0, CP0_STATUS
        li      $t1, STATUS_CU0 | STATUS_MODE_BITS
        or      $t0, $t1
        xori    $t0, STATUS_MODE_BITS
        mtc0    $t0, CP0_STATUS
        ehb

        // Make KSEG0 cacheable, write-back.
        mfc0    $t0, CP0_CONFIG
        li      $t1, ~CONFIG_K0
        and     $t0, $t1
        ori     $t0, CONFIG_K0_WRITEBACK
        mtc0    $t0, CP0_CONFIG
        nop

        // Restart the timer; the write to Compare also clears its interrupt.
        mtc0    $zero, CP0_COUNT
        mtc0    $zero, CP0_COMPARE
        ehb

        // t0 = run address - link address. At the link address there is nothing to move.
        la      $t0, .Lreturn_point
        bal     .Lreturn_point
         nop
.Lreturn_point:
        subu    $t0, $ra, $t0
        beqz    $t0, .Lin_place
         nop

        // Copy the image to the link address: t0 source, t1 destination, t2 end.
        li      $t1, LINK_ADDRESS
        la      $t2, state_area
        addu    $t0, $t1
1:      lw      $t3, 0($t0)
        sw      $t3, 0($t1)
        addiu   $t1, 4
        sltu    $t3, $t1, $t2
        bnez    $t3, 1b
         addiu  $t0, 4

        // Let instruction fetches see the copy. Write back first: the instruction cache refills
        // from RAM, not from the data cache. Both ends lie on line boundaries.
        li      $t1, LINK_ADDRESS
2:      beq     $t1, $t2, 3f
         nop
        cache   HIT_WRITEBACK_INV_D, 0($t1)
        cache   HIT_INVALIDATE_I, 0($t1)
        b       2b
         addiu  $t1, CACHE_LINE_SIZE
3:      sync

.Lin_place:
        // Zero the state words.
        la      $t0, state_area
        la      $t1, state_area_end
4:      beq     $t0, $t1, 5f
         nop
        sw      $zero, 0($t0)
        b       4b
         addiu  $t0, 4

        // Go on at the link address, with a stack.
5:      la      $sp, first_stack_pointer
        la      $t0, boot_main
        jr      $t0
         nop
        .size   startup, . - startup
