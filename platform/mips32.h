// The MIPS32 release 2 architecture, as far as the loader uses it. Macros only, so that assembly
// and the link script can include it as well as C++.
#pragma once

// Unmapped windows onto physical memory.
#define KSEG0 0x80000000  // cached as Config.K0 says
#define KSEG1 0xa0000000  // uncached

// Both caches have this line size on every AR7xxx/AR9xxx.
#define CACHE_LINE_SIZE 32

// Operation codes of the `cache` instruction.
#define HIT_INVALIDATE_I    0x10
#define HIT_WRITEBACK_INV_D 0x15

#define STATUS_IE  0x00000001
#define STATUS_EXL 0x00000002
#define STATUS_ERL 0x00000004
#define STATUS_KSU 0x00000018
#define STATUS_CU0 0x10000000

#define CONFIG_K0           0x00000007
#define CONFIG_K0_WRITEBACK 0x00000003

#ifdef __ASSEMBLER__
// clang-format off

// Coprocessor 0, all at select 0.
#define CP0_COUNT   $9
#define CP0_COMPARE $11
#define CP0_STATUS  $12
#define CP0_CAUSE   $13
#define CP0_CONFIG  $16
#define CP0_WATCHLO $18
#define CP0_WATCHHI $19

// clang-format on
#endif
