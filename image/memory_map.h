// The addresses and sizes that are chosen; loader.lds.S derives all others from them. Macros only,
// so that assembly, the link scripts and the build's scripts can use them as well as C++.
#pragma once

// Where the boot monitor puts the image.
#define LOAD_ADDRESS 0x80060000

// Where the image runs once it has moved itself out of the kernel's way.
#define LINK_ADDRESS 0x81800000

// Where the kernel is unpacked and entered. It must end below the running loader.
#define KERNEL_ADDRESS  LOAD_ADDRESS
#define MAX_KERNEL_SIZE (LINK_ADDRESS - KERNEL_ADDRESS)

// The copy at the link address must not overlap the one at the load address.
#define MAX_IMAGE_SIZE (LINK_ADDRESS - LOAD_ADDRESS)

#define MAX_CODE_SIZE   10240  // messages included
#define STATE_AREA_SIZE 32
#define STACK_SIZE      8192

// Under o32 a function may store a0-a3 in the 16 bytes above the stack pointer it is entered with.
#define ARGUMENT_AREA_SIZE 16
