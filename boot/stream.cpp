/*
 * Opens the embedded LZMA stream and takes its header apart, field by field in stream order. The
 * cursor and the remaining count in state_area move together with each byte, so decoding can go on
 * from where the header ends.
 */
#include "boot/stream.h"

#include "boot/state_area.h"
#include "image/regions.h"
#include "image/stream_format.h"

namespace {

// The first byte lands in bits 7-0: the bytes 00 00 20 00 give 0x00200000.
uint32_t read_little_endian_word() {
    uint32_t word = 0;
    for (uint32_t shift = 0; shift < 32; shift += 8) {
        word |= stream_next_byte() << shift;
    }
    return word;
}

}  // namespace

uint32_t stream_next_byte() {
    --state_area.stream_remaining;
    return *state_area.stream_cursor++;
}

HeaderOutcome stream_read_header() {
    state_area.stream_cursor = embedded_stream;
    state_area.stream_remaining = static_cast<uint32_t>(
        reinterpret_cast<uintptr_t>(image_end) - reinterpret_cast<uintptr_t>(embedded_stream));

    const uint32_t properties = stream_next_byte();
    read_little_endian_word();  // the dictionary size: the kernel area is the dictionary
    state_area.unpacked_size = read_little_endian_word();
    read_little_endian_word();  // the size's high half

    if (properties >= PROPERTIES_VALUES) {
        return HeaderOutcome::rejected;
    }
    // For example, 93 gives lc = 93 % 9 = 3, lp = 10 % 5 = 0 and pb = 10 / 5 = 2.
    state_area.decoder_state.lc = properties % LC_VALUES;
    state_area.decoder_state.lp = properties / LC_VALUES % LP_VALUES;
    state_area.decoder_state.pb = properties / LC_VALUES / LP_VALUES;
    return HeaderOutcome::accepted;
}
