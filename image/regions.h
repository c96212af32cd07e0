// The regions of RAM that the C++ code works on. loader.lds.S places them on the board; the host
// tests define their own.
#pragma once

#include <stdint.h>

extern "C" {

extern const uint8_t embedded_stream[];
extern const uint8_t image_end[];  // and the stream's end: nothing follows it

extern uint8_t kernel_area[];

// Open-ended: its length depends on the stream, and the loader does not know the RAM's.
extern uint32_t probability_workspace[];
}
