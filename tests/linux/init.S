// The first process. It prints "init got " and its argument, which is what follows "--" on the
// kernel's command line, and then waits.
#define SYS_WRITE 4004
#define SYS_PAUSE 4029
#define STDOUT    1

        .set    noreorder
        .text
        .globl  __start
__start:
        la      $a1, prefix
        bal     print
         nop
        bal     print
         lw     $a1, 8($sp)             // argv[1]
1:      li      $v0, SYS_PAUSE
        syscall
        b       1b
         nop

// a1 = a NUL-terminated string.
print:
        move    $t0, $a1
1:      lbu     $t1, 0($t0)
        subu    $a2, $t0, $a1
        bnez    $t1, 1b
         addiu  $t0, 1
        li      $a0, STDOUT
        li      $v0, SYS_WRITE
        syscall
        jr      $ra
         nop

        .section .rodata
prefix: .asciz  "init got "
