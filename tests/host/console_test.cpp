/*
 * Runs the loader's console code on the host, from single UART stores up to the printf-like
 * formatter. Tests that reach the UART reset the shared host_platform, make one call and then
 * compare its list of operations or the bytes on its line with literal expectations. The lower
 * layers are held to their exact register traffic, the formatter to its output alone, with a halt
 * shown as text at the end.
 */
#include <gtest/gtest.h>

#include "console/console_printf.h"
#include "console/console_write.h"
#include "console/format_number.h"
#include "tests/host/host_platform.h"

namespace {

using namespace std::string_literals;
using Operations = std::vector<std::string>;

TEST(Uart, WaitsForThreAloneBeforeAndAfterTheStore) {
    constexpr uint32_t READY = 0x20;
    host_platform = {};
    // Zero and ~READY must both prolong the first wait, so code that took any nonzero status for
    // ready would store too early. After the store, 0x40 does the same for the second wait.
    host_platform.lsr_values = {0, ~READY, READY, 0x40, READY};
    uart_put_char(0x12345641);
    EXPECT_EQ(host_platform.operations,
              (Operations{"LSR", "LSR", "LSR", "THR 12345641", "LSR", "LSR"}));
}

TEST(ConsoleWrite, StoresSignExtendedWordsEachBetweenTwoPolls) {
    host_platform = {};
    // Taken as a signed byte, 0x8a reaches the register as ffffff8a. The LF is stored as a, then a
    // CR as d, so two bytes make three stores with their own polls.
    console_write(0, "\x8a\n", 2);
    EXPECT_EQ(host_platform.operations, (Operations{"LSR", "THR ffffff8a", "LSR", "LSR", "THR a",
                                                    "LSR", "LSR", "THR d", "LSR"}));
}

TEST(ConsoleWrite, SendsTheCountedBytesWithCrAfterLf) {
    // The length decides, not the content: zero bytes are sent like others, and a length of zero
    // or less sends nothing, even from a null pointer. A CR that already precedes the LF does not
    // replace the added one.
    const struct {
        const char* bytes;
        int32_t length;
        std::string line;
    } cases[] = {
        {"a\nb", 3, "a\n\rb"}, {"\n\n", 2, "\n\r\n\r"}, {"\r\n", 2, "\r\n\r"},
        {"abc", 1, "a"},       {"a\0b", 3, "a\0b"s},    {"\0", 2, "\0\0"s},
        {"", 1, ""},           {nullptr, 0, ""},        {nullptr, INT32_MIN, ""},
    };
    for (const auto& [bytes, length, line] : cases) {
        SCOPED_TRACE(testing::PrintToString(bytes) + ", length " + std::to_string(length));
        host_platform = {};
        console_write(7, bytes, length);
        EXPECT_EQ(host_platform.line, line);
        // Each byte costs a poll, a store and a poll, because an empty lsr_values makes the UART
        // ready at once.
        EXPECT_EQ(host_platform.operations.size(), 3 * line.size());
    }
}

TEST(FormatNumber, WritesTheFieldAndNothingAfterIt) {
    // The value is a magnitude with its sign passed apart, so 0x80000000 can print as -2147483648
    // and zero as -0. The width includes the sign. Zeros go between sign and digits (-0042),
    // blanks before the sign, and left justification pads with blanks whatever pad_char is. A
    // negative width pads nothing.
    const struct {
        uint32_t value, base;
        bool negative;
        int32_t width;
        bool left_justify;
        char pad_char;
        bool upper_case;
        std::string field;
    } cases[] = {
        {0, 10, false, 0, false, ' ', false, "0"},
        {0, 10, false, 5, false, '0', false, "00000"},
        {0, 16, true, 0, false, ' ', false, "-0"},
        {42, 10, false, 5, false, ' ', false, "   42"},
        {42, 10, false, 5, true, '0', false, "42   "},
        {42, 10, false, -5, false, '0', false, "42"},
        {42, 10, true, 5, false, ' ', false, "  -42"},
        {42, 10, true, 5, false, '0', false, "-0042"},
        {42, 10, true, 5, true, '0', false, "-42  "},
        {42, 10, true, 3, false, '0', false, "-42"},
        {42, 10, true, INT32_MIN, false, '0', false, "-42"},
        {5, 10, true, 3, false, '0', false, "-05"},
        {0x80000000, 10, true, 0, false, ' ', false, "-2147483648"},
        {0xffffffff, 2, false, 0, false, ' ', false, std::string(32, '1')},
        {8, 8, false, 0, false, ' ', false, "10"},
        {0x9af, 16, false, 1, false, ' ', false, "9af"},
        {0x9af, 16, false, 8, false, ' ', true, "     9AF"},
    };
    for (const auto& c : cases) {
        // The marks left behind the field show that not even a terminating zero is written there.
        // The longest field here is 32 binary digits, so 40 bytes are enough.
        std::string buffer(40, '#');
        const int32_t length = format_number(buffer.data(), c.value, c.base, c.negative, c.width,
                                             c.left_justify, c.pad_char, c.upper_case);
        EXPECT_EQ(length, std::ssize(c.field)) << c.field;
        EXPECT_EQ(buffer, c.field + std::string(40 - c.field.size(), '#'));
    }
}

// The bytes on the line, and "<halt>" if the formatter stopped there.
template <typename... Arguments>
std::string printed(const std::string& format, Arguments... arguments) {
    host_platform = {};
    try {
        console_printf(format.c_str(), arguments...);
    } catch (const Halted&) {
        // What was sent before the halt is kept, so a case can also tell how far the output had
        // come.
        return host_platform.line + "<halt>";
    }
    return host_platform.line;
}

template <typename Argument>
struct Format {
    std::string format;
    Argument argument;
    std::string output;
};

template <typename Argument>
void expect_outputs(std::initializer_list<Format<Argument>> cases) {
    for (const auto& [format, argument, output] : cases) {
        EXPECT_EQ(printed(format, argument), output) << "format: " << format;
    }
}

// D, O and U act like their small forms, while X also changes the digits' case. Unsigned
// conversions print the bit pattern: -0x4111 gives ffffbeef.
TEST(Formatter, ConvertsNumbers) {
    expect_outputs<int32_t>({
        {"%d", -42, "-42"},
        {"%5d", -42, "  -42"},
        {"%05d", -42, "-0042"},
        {"%-05d", -42, "-42  "},
        {"%2d", 123, "123"},
        {"%012d", INT32_MIN, "-02147483648"},
        {"%D", -1, "-1"},
        {"%u", INT32_MIN, "2147483648"},
        {"%U", -1, "4294967295"},
        {"%10b", 5, "       101"},
        {"%-10o", 8, "10        "},
        {"%O", -1, "37777777777"},
        {"%x", -0x4111, "ffffbeef"},
        {"%8X", 0xbeef, "    BEEF"},
        {"at %08x...\n", 0x60000, "at 00060000...\n\r"},
    });
}

// A width of 2147483648 turns negative as a 32-bit integer and so pads nothing. A precision is
// read but does not shorten the string.
TEST(Formatter, PadsCharactersAndStringsWithBlanksAndNeverCutsThem) {
    expect_outputs<uint32_t>({
        {"%c", 0x12345641, "A"},
        {"%03c", 'A', "  A"},
        {"%-3c", 'A', "A  "},
        {"%2147483648c", 'A', "A"},
        {"%c", 0x100, ""},
        {"%2c", 0, " \0"s},
        {"%-2c", 0, "\0 "s},
    });
    expect_outputs<const char*>({
        {"%s", "a\nb", "a\n\rb"},
        {"%08s", "hello", "   hello"},
        {"%-8s", "hello", "hello   "},
        {"%3.2s", "hello", "hello"},
        {"%2147483648s", "hello", "hello"},
        {"%s", "", ""},
        {"%3s", "", "   "},
    });
}

// The order is l, minus, zero, width, precision, letter. A character out of place ends the
// directive and is sent as text: in %0-5d the minus comes too late, so -5d appears. Widths wrap at
// 32 bits, which makes 4294967300 a width of 4.
TEST(Formatter, ReadsEachElementOfADirectiveOnlyInItsPlace) {
    expect_outputs<int32_t>({
        {"%l-5d", 42, "42   "},
        {"%5.2d", 42, "   42"},
        {"%.d", 42, "42"},
        {"%005d", 42, "00042"},
        {"%4294967300d", 42, "  42"},
        {"%2147483648d", 42, "42"},
        {"%0-5d", 42, "-5d"},
        {"%-l5d", 42, "l5d"},
        {"%lld", 42, "ld"},
        {"%5.2.3x", 42, ".3x"},
        {"%%%300%d", 42, "%%d"},
        {"\x80%\xff%i%d", 42, "\x80\xffi42"},
    });
    for (const char* cut_short : {"", "%", "%l", "%-", "%05", "%5.", "%300"}) {
        EXPECT_EQ(printed("50"s + cut_short), "50") << cut_short;
    }
}

TEST(Formatter, TakesArgumentsInOrderWithFreshSettingsForEach) {
    // Settings must not leak: %03d after %-2c is padded on the left, and %2d after %03d pads with
    // a blank.
    EXPECT_EQ(printed("%-2c%s%03d%2d", 'A', "bc", 4, 5), "A bc004 5");
}

TEST(Formatter, WritesPiecesOf256BytesAndHaltsBeforeLongerOnes) {
    const std::string fatal = "fatal error in lp_Print!<halt>";
    const std::string blanks(255, ' ');
    const std::string fits(256, 'x');
    const std::string too_long(257, 'x');
    // The limit applies to each run of plain text and each converted field, not to the whole
    // output. In abc%257d the text goes out before the halt, but nothing of the field does.
    expect_outputs<int32_t>({
        {fits + "%d" + fits, 5, fits + "5" + fits},
        {too_long, 5, fatal},
        {"%256d", 5, blanks + "5"},
        {"abc%257d", 5, "abc" + fatal},
        {"%-256c", 'A', "A" + blanks},
        {"%257c", 'A', fatal},
    });
    expect_outputs<const char*>({
        {"%256s", "x", blanks + "x"},
        {"%257s", "x", fatal},
        {"%s", fits.c_str(), fits},
        {"%3s", too_long.c_str(), fatal},
    });
}

}  // namespace
