// The loader image and the RAM that it claims behind itself, at link addresses.
#include "image/memory_map.h"
#include "platform/mips32.h"

OUTPUT_ARCH(mips)
ENTRY(startup)

kernel_area = KERNEL_ADDRESS;

SECTIONS
{
    . = LINK_ADDRESS;

    .text : SUBALIGN(4) {
        KEEP(*(.startup))
        *(.text .text.*)
    }
    .rodata : SUBALIGN(4) {
        *(.rodata .rodata.*)
        . = ALIGN(4);
    }

    // The loader takes the stream's length from image_end, so nothing may follow the stream.
    .stream : {
        embedded_stream = .;
        KEEP(*(.stream))
        image_end = .;
    }

    // On a line boundary, because startup's copy and cache pass both end here.
    .state_area ALIGN(CACHE_LINE_SIZE) (NOLOAD) : {
        KEEP(*(.bss.state_area))
        state_area_end = .;
    }

    loader_stack = state_area_end;
    loader_stack_top = loader_stack + STACK_SIZE;
    first_stack_pointer = loader_stack_top - ARGUMENT_AREA_SIZE;
    probability_workspace = loader_stack_top;

    // Nothing would initialise these. Any other section that is not named here fails the link as
    // an orphan.
    .forbidden : {
        KEEP(*(.data .data.* .sdata .sdata.* .bss .bss.* .sbss .sbss.* COMMON .scommon))
        KEEP(*(.init_array* .ctors*))
    }

    // What the toolchain says about the code, and the linker's empty tables for dynamic code.
    /DISCARD/ : {
        *(.MIPS.abiflags .reginfo .pdr .mdebug.* .gnu.attributes .comment .note.*)
        *(.rel.dyn)
    }
}

ASSERT(startup == LINK_ADDRESS, "startup must be the image's first byte")
ASSERT(startup % CACHE_LINE_SIZE == 0, "startup's cache pass must begin on a line boundary")
ASSERT(embedded_stream - startup <= MAX_CODE_SIZE, "code and messages exceed MAX_CODE_SIZE")
ASSERT(state_area_end - state_area == STATE_AREA_SIZE, "state_area must be eight words")
ASSERT(SIZEOF(.forbidden) == 0, "state_area must be the only writable static data")
