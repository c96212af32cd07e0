// Reading the header of the embedded stream.
#pragma once

#include <stdint.h>

enum class HeaderOutcome { accepted, rejected };

// Opens the stream, consumes its whole header and stores the low half of the size field as
// unpacked_size. Only the properties byte is tested; if it is accepted, lc, lp and pb are stored.
[[nodiscard]] HeaderOutcome stream_read_header();

// The byte at stream_cursor, 0 to 255. Nothing stops it at the stream's end.
uint32_t stream_next_byte();
