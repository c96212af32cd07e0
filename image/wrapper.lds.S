// Wraps the finished loader.bin, unchanged, in the ELF file that the boot monitor loads.
#include "image/memory_map.h"

ENTRY(startup)
PHDRS { image PT_LOAD FLAGS(5); }  // read and execute
SECTIONS { .text LOAD_ADDRESS : { startup = .; *(.data) } :image }
