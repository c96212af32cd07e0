// The loader's only writable static data: eight words behind the image, which startup zeroes.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "image/memory_map.h"

struct DecoderState {
    uint32_t lc;  // literal context bits
    uint32_t lp;  // literal position bits
    uint32_t pb;  // position bits
    uint32_t* table;
};

struct StateArea {
    uint32_t stream_remaining;
    const uint8_t* stream_cursor;
    DecoderState decoder_state;
    uint32_t unpacked_size;
    uint32_t kernel_address;
};

// On a board that has halted, these words are read with a debugger.
static_assert(sizeof(void*) > sizeof(uint32_t) ||
              (offsetof(StateArea, stream_cursor) == 4 && offsetof(StateArea, decoder_state) == 8 &&
               offsetof(StateArea, unpacked_size) == 24 && sizeof(StateArea) == STATE_AREA_SIZE));

extern StateArea state_area;
