// Kernels and LZMA streams to feed the loader.
#pragma once

#include <cstdint>
#include <string>

constexpr size_t HEADER_LENGTH = 13;

// Always the same bytes, which compress to a mix of literals, matches and repeats.
std::string sample_kernel(size_t size);

// A whole stream from the SDK's encoder. The default properties are lc 1, lp 2, pb 2.
std::string compress(const std::string& kernel, unsigned properties = 0x6d,
                     bool end_marker = false);

std::string stream_header(unsigned properties, uint64_t size, uint32_t dictionary_size = 0);
