// Formatted console output. A directive is, in this order,
//
//     %  [l]  [-]  [0]  [width]  [.digits]  conversion
//
// "-" justifies to the left, "0" pads numbers with zeros, "l" and the precision have no effect.
// The conversions b, o, O, d, D, u, U, x, X, c and s take one argument each; any other byte in that
// place is written as itself. A directive or a run of literal text that comes to more than 256
// bytes prints "fatal error in lp_Print!" and halts.
#pragma once

#include <stdint.h>

// 32 bits on the target. On a 64-bit host "%s" uses the whole word and numbers its low half.
using ArgumentWord = uintptr_t;

// `arguments` holds one word for each directive that takes one.
void lp_Print(const char* format, const ArgumentWord* arguments);

inline ArgumentWord argument_word(const char* string) {
    return reinterpret_cast<ArgumentWord>(string);
}

template <typename Number>
ArgumentWord argument_word(Number number) requires(sizeof(Number) <= sizeof(uint32_t)) {
    return static_cast<uint32_t>(number);
}

template <typename... Arguments>
void console_printf(const char* format, Arguments... arguments) {
    if constexpr (sizeof...(arguments) == 0) {
        lp_Print(format, nullptr);
    } else {
        const ArgumentWord words[] = {argument_word(arguments)...};
        lp_Print(format, words);
    }
}
