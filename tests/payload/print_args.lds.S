// A raw kernel is entered at its first byte.
#include "image/memory_map.h"

ENTRY(kernel_entry)

SECTIONS
{
    .text KERNEL_ADDRESS : { *(.entry) *(.text .text.* .rodata .rodata.*) }
    /DISCARD/ : { *(.MIPS.abiflags .reginfo) }
}
