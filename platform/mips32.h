// The MIPS32 release 2 architecture, as far as the loader uses it. Macros only, so that assembly
// and the link script can include it as well as C++.
#pragma once

// Unmapped windows onto physical memory.
#define KSEG1 0xa0000000  // uncached

// Both caches have this line size on every AR7xxx/AR9xxx.
#define CACHE_LINE_SIZE 32

// Operation codes of the `cache` instruction.
#define HIT_INVALIDATE_I    0x10
#define HIT_WRITEBACK_INV_D 0x15
