/*
 * Formats a 32-bit number as zero-padded lower-case hexadecimal, without a prefix.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// Always eight digits.
inline std::string hex(uint32_t value) {
    char digits[9];
    std::snprintf(digits, sizeof(digits), "%08x", value);
    return digits;
}
