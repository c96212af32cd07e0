/*
 * Formats console output one piece at a time, without a heap or a C library. lp_Print alternates
 * between runs of literal text, sent straight from the format, and directives, whose text is built
 * in a single stack buffer and sent before the next is parsed. Arguments are raw words taken in
 * order, so the format alone decides how each is read. Pieces over the limit halt the board before
 * they are written.
 */
#include "console/console_printf.h"

#include "console/console_write.h"
#include "console/format_number.h"
#include "platform/platform.h"

namespace {

constexpr int32_t PIECE_LIMIT = 256;

// If the format ends inside a directive, `conversion` points at its NUL.
struct Directive {
    bool left_justify;
    char pad_char;
    int32_t width;
    const char* conversion;  // its place in the format
};

void write_piece(const char* bytes, int32_t length) {
    console_write(0, bytes, length);
}

// A negative length passes; as a width it then pads nothing.
void halt_unless_piece_fits(int32_t length) {
    static constexpr char MESSAGE[] = "fatal error in lp_Print!";
    if (length > PIECE_LIMIT) {
        write_piece(MESSAGE, sizeof(MESSAGE) - 1);
        halt();
    }
}

// The number of bytes before the first `stop` or NUL.
int32_t length_before(char stop, const char* text) {
    int32_t length = 0;
    while (text[length] != stop && text[length] != '\0') {
        ++length;
    }
    return length;
}

// The cursor moves only on a match, so optional parts of a directive can be tried one after
// another.
bool accept(const char*& cursor, char expected) {
    if (*cursor != expected) {
        return false;
    }
    ++cursor;
    return true;
}

// Wraps modulo 2^32, so a long row of digits can come out negative.
int32_t read_decimal(const char*& cursor) {
    uint32_t value = 0;
    for (; *cursor >= '0' && *cursor <= '9'; ++cursor) {
        value = value * 10 + static_cast<uint32_t>(*cursor - '0');
    }
    return static_cast<int32_t>(value);
}

// `cursor` stands after the "%".
Directive read_directive(const char* cursor) {
    accept(cursor, 'l');
    const bool left_justify = accept(cursor, '-');
    // The zero must be tried before the width is read: "%08x" gives a pad of '0' and a width of 8.
    const char pad_char = accept(cursor, '0') ? '0' : ' ';
    const int32_t width = read_decimal(cursor);
    if (accept(cursor, '.')) {
        // The precision is parsed only to move the cursor past its digits.
        read_decimal(cursor);
    }
    return {left_justify, pad_char, width, cursor};
}

// 0 if the conversion is not numeric.
uint32_t base_of(char conversion) {
    switch (conversion) {
    case 'b':
        return 2;
    case 'o':
    case 'O':
        return 8;
    case 'd':
    case 'D':
    case 'u':
    case 'U':
        return 10;
    case 'x':
    case 'X':
        return 16;
    default:
        return 0;
    }
}

// This and convert_text fill `piece_buffer` and return the piece's length.
int32_t convert_number(char* piece_buffer, const Directive& directive, uint32_t base,
                       uint32_t word) {
    // Sign and digits always fit; only the width can overflow the buffer.
    halt_unless_piece_fits(directive.width);

    const char conversion = *directive.conversion;
    const bool is_signed = conversion == 'd' || conversion == 'D';
    const bool negative = is_signed && static_cast<int32_t>(word) < 0;
    // Negating as unsigned is defined for every word: 0xfffffff6 becomes 10, and 0x80000000 stays
    // 0x80000000, which is its magnitude.
    return format_number(piece_buffer, negative ? 0 - word : word, base, negative, directive.width,
                         directive.left_justify, directive.pad_char, conversion == 'X');
}

int32_t convert_text(char* piece_buffer, const Directive& directive, ArgumentWord word) {
    // Narrowing the value takes its low byte on either byte order; the word's first byte in memory
    // would be the high one on a big-endian processor.
    const char character = static_cast<char>(word);
    const bool is_string = *directive.conversion == 's';
    const char* text = is_string ? reinterpret_cast<const char*>(word) : &character;
    const int32_t text_length = is_string ? length_before('\0', text) : 1;
    const int32_t length = directive.width > text_length ? directive.width : text_length;
    halt_unless_piece_fits(length);

    // Text longer than the width is never cut. "ab" in a width of 5 gives a length of 5 and a
    // start of 3, so three blanks come first. Blanks are used even if the directive asks for
    // zeros.
    const int32_t start = directive.left_justify ? 0 : length - text_length;
    for (int32_t i = 0; i < length; ++i) {
        piece_buffer[i] = i >= start && i < start + text_length ? text[i - start] : ' ';
    }
    return length;
}

}  // namespace

void lp_Print(const char* format, const ArgumentWord* arguments) {
    char piece_buffer[PIECE_LIMIT];

    for (;;) {
        const int32_t run_length = length_before('%', format);
        halt_unless_piece_fits(run_length);
        write_piece(format, run_length);
        format += run_length;
        if (!accept(format, '%')) {
            break;
        }

        const Directive directive = read_directive(format);
        format = directive.conversion;
        // Going round again finds an empty run and the NUL, which ends the loop. Falling through
        // would step past the terminator.
        if (*format == '\0') {
            continue;
        }

        if (const uint32_t base = base_of(*format); base != 0) {
            const auto word = static_cast<uint32_t>(*arguments++);
            write_piece(piece_buffer, convert_number(piece_buffer, directive, base, word));
        } else if (*format == 'c' || *format == 's') {
            write_piece(piece_buffer, convert_text(piece_buffer, directive, *arguments++));
        } else {
            // No argument is consumed here, so "%%" prints one percent sign.
            write_piece(format, 1);
        }
        ++format;
    }
    write_piece("", 1);
}
