#include "console/format_number.h"

namespace {

char digit_character(uint32_t digit, bool upper_case) {
    if (digit < 10) {
        return static_cast<char>('0' + digit);
    }
    return static_cast<char>((upper_case ? 'A' : 'a') + (digit - 10));
}

// Returns the new length.
int32_t pad(char* buffer, int32_t length, int32_t width, char pad_char) {
    while (length < width) {
        buffer[length++] = pad_char;
    }
    return length;
}

void reverse(char* buffer, int32_t length) {
    for (char *low = buffer, *high = buffer + length - 1; low < high; ++low, --high) {
        const char byte = *low;
        *low = *high;
        *high = byte;
    }
}

}  // namespace

int32_t format_number(char* buffer, uint32_t value, uint32_t base, bool negative, int32_t width,
                      bool left_justify, char pad_char, bool upper_case) {
    // Division yields the last digit first, so the field is built backwards and then turned round.
    int32_t length = 0;
    do {
        buffer[length++] = digit_character(value % base, upper_case);
        value /= base;
    } while (value != 0);

    if (negative) {
        // Testing the length here keeps width - 1 from overflowing.
        if (!left_justify && pad_char == '0' && length < width) {
            length = pad(buffer, length, width - 1, '0');
        }
        buffer[length++] = '-';
    }
    if (!left_justify) {
        length = pad(buffer, length, width, pad_char);
    }
    reverse(buffer, length);
    return pad(buffer, length, width, ' ');
}
