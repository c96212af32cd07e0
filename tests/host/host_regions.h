// The stand-in for the regions that the link script places on the board.
#pragma once

#include <cstddef>
#include <string>

constexpr size_t HOST_STREAM_SIZE = 20;
constexpr size_t HOST_KERNEL_AREA_SIZE = 8192;

// Enough for lc 8 with lp 4, and one cell that shows an overrun.
constexpr size_t HOST_WORKSPACE_CELLS = 3'147'574 + 1;

// Overwrites the start of embedded_stream.
void embed(const std::string& bytes);
