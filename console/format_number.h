#pragma once

#include <stdint.h>

// Writes the magnitude `value` in `base` (2, 8, 10 or 16) at the start of `buffer`, after a minus
// sign if `negative`, padded to at least `width` bytes: with `pad_char` in front, or with blanks
// behind if `left_justify`. Zeros go between the sign and the digits.
//
// Returns the field's length. No NUL is added and no other byte is touched; `buffer` must hold
// `width` bytes, and at least 33.
[[nodiscard]] int32_t format_number(char* buffer, uint32_t value, uint32_t base, bool negative,
                                    int32_t width, bool left_justify, char pad_char,
                                    bool upper_case);
