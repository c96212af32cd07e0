// loader.elf on the emulated board.
#include <gtest/gtest.h>

#include "tests/board/board.h"
#include "tests/image/image_builder.h"
#include "tests/image/timeline.h"
#include "tests/rig/hex.h"
#include "tests/rig/streams.h"
#include "tests/rig/transcript.h"

namespace {

// Where things lie for the reference image.
constexpr uint32_t IMAGE_END = 0x81ccbfd7;
// The eight state words end at 0x81ccc000, and the 8 KiB stack behind them ends where the
// workspace begins.
constexpr uint32_t STATE_AREA = 0x81ccbfe0;
constexpr uint32_t FIRST_SP = 0x81ccdff0;
constexpr uint32_t WORKSPACE = 0x81cce000;
// The table has 1846 + (768 << 3) = 7990 cells of four bytes for the reference stream's lc 1 and
// lp 2, which makes 0x7cd8 bytes.
constexpr uint32_t WORKSPACE_END = 0x81cd5cd8;

// The usual one, the highest that the copy supports, and the one that needs no copy.
constexpr uint32_t LOAD_ADDRESSES[] = {KERNEL_ENTRY, 0x81334020, LOADER_BASE};

Timeline coprocessor0_steps(uint32_t status = 0x1040ff00, uint32_t config = 0x80008083) {
    return {
        "mtc0 $18 00000000",        // WatchLo
        "mtc0 $19 00000000",        // WatchHi
        "mtc0 $13 00000000",        // Cause
        "mtc0 $12 " + hex(status),  // Status
        "ehb",
        "mtc0 $16 " + hex(config),  // Config
        "mtc0 $9 00000000",         // Count
        "mtc0 $11 00000000",        // Compare
        "ehb",
    };
}

// The image's last byte is at 0x81ccbfd6, in the line at 0x81ccbfc0. An image already in place
// needs no copy and therefore no cache pass.
Timeline startup_steps(uint32_t load_address) {
    const Timeline move = {"lines 81800000..81ccbfc0", "sync"};
    return coprocessor0_steps() + (load_address == LOADER_BASE ? Timeline{} : move);
}

// The argument is the address of the 32-byte line that holds the kernel's last byte by the
// header's size.
Timeline boot_steps(uint32_t last_line) {
    return {UNPACKED, "lines 80060000.." + hex(last_line), "sync", STARTING, "jr.hb"};
}

// The reference image, perhaps with a stream that the build would have refused written over the
// start of its own.
BootImage loaded_at(uint32_t address, const std::string& stream = "") {
    BootImage image = reference_image();
    image.address = image.entry = address;
    // As many bytes are replaced as are put in, so the image keeps its length and the addresses
    // above stay valid. An empty stream changes nothing.
    image.bytes.replace(reference_image().stream_offset, stream.size(), stream);
    return image;
}

// On failure the message tells where the board stopped and what it had printed, which a bare
// comparison of stops would not show.
testing::AssertionResult reaches(Board& board, uint32_t address) {
    if (board.run_to(address) == Stop::arrived) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "stopped at " << hex(board.pc()) << " "
                                       << board.crash_reason() << " after:" << board.console();
}

bool untouched(const Board& board, uint32_t start, uint32_t end) {
    // The range excludes `end`. Memory that still holds the filler byte throughout counts as
    // unwritten.
    return board.ram(start, end - start).find_first_not_of(Board::JUNK) == std::string::npos;
}

void expect_registers(const Board& board, const Registers& expected,
                      std::initializer_list<Register> scratch) {
    const Registers actual = board.registers();
    for (unsigned reg = ZERO; reg <= RA; ++reg) {
        // Scratch registers may hold anything, so they are left out. All others must match,
        // register zero included.
        if (std::find(scratch.begin(), scratch.end(), reg) == scratch.end()) {
            EXPECT_EQ(hex(actual[reg]), hex(expected[reg])) << "register $" << reg;
        }
    }
}

void expect_state_words(const Board& board, const std::array<uint32_t, 8>& words) {
    for (uint32_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(hex(board.ram_word(STATE_AREA + 4 * i)), hex(words[i])) << "state word " << i;
    }
}

// The stack starts 16 bytes below the top of the 8 KiB behind the state words.
void expect_at_most_512_bytes_of_stack(const Board& board) {
    const uint32_t bottom = board.state_area() + 32;
    const uint32_t first_sp = bottom + 8192 - 16;
    EXPECT_LE(first_sp - board.lowest_stack_pointer(), 512U);
    // The stack pointer alone would not reveal a store far below it, so the memory under the limit
    // is examined too, and so are the 16 bytes above the first stack pointer.
    EXPECT_TRUE(untouched(board, bottom, first_sp - 512));
    EXPECT_TRUE(untouched(board, first_sp, first_sp + 16));
}

uint32_t stream_body() {
    return LOADER_BASE + static_cast<uint32_t>(reference_image().stream_offset + HEADER_LENGTH);
}

// As an offset in the reference image.
uint32_t first_cache_instruction() {
    uint32_t offset = 0;
    // The scan goes word by word from the image's start. If no cache instruction came,
    // big_endian() would throw at the end and stop the loop.
    while (!Instruction{big_endian(reference_image().bytes, offset)}.is_cache()) {
        offset += 4;
    }
    return offset;
}

TEST(Startup, ChangesOnlyItsOwnBitsOfStatusAndConfig) {
    // Starting from all zeros shows which bits are set, and from all ones which are cleared.
    // Status gains bit 28 and loses its low five bits. Config gets 3 in its low three bits, so bit
    // 2 is cleared, and the rest is kept.
    const struct {
        Monitor monitor;
        uint32_t status, config;
    } cases[] = {
        {{.status = 0x00000000, .config = 0x00000000}, 0x10000000, 0x00000003},
        {{.status = 0xffffffff, .config = 0xffffffff}, 0xffffffe0, 0xfffffffb},
    };
    for (const auto& [monitor, status, config] : cases) {
        // Loading at LOADER_BASE leaves the copy's cache work out of the timeline.
        Board board(loaded_at(LOADER_BASE), monitor);
        ASSERT_TRUE(reaches(board, reference_image().boot_main));
        EXPECT_EQ(timeline(board), coprocessor0_steps(status, config));
    }
}

TEST(Startup, MovesTheImageAndClearsTheStateWords) {
    for (const uint32_t address : LOAD_ADDRESSES) {
        SCOPED_TRACE("loaded at " + hex(address));
        Board board(loaded_at(address));
        // Taken before the first instruction, these are the values that the monitor hands over.
        Registers expected = board.registers();
        if (address != LOADER_BASE) {
            // A word stored after its line's write-back stays in the data cache, where no
            // instruction fetch sees it.
            ASSERT_TRUE(reaches(board, address + first_cache_instruction()));
            EXPECT_EQ(timeline(board), coprocessor0_steps());
            EXPECT_TRUE(board.ram(LOADER_BASE, REFERENCE_IMAGE_SIZE) == reference_image().bytes)
                << "the copy is not complete at the first cache operation";
        }
        ASSERT_TRUE(reaches(board, reference_image().boot_main));

        EXPECT_TRUE(board.ram(LOADER_BASE, REFERENCE_IMAGE_SIZE) == reference_image().bytes);
        expect_state_words(board, {});
        expected[SP] = FIRST_SP;
        // RA keeps an address in the image as loaded, even when boot_main runs in the copy.
        expected[RA] = address + 0x5c;
        // Without a copy only T0 and T1 may change; moving the image may also use T2, T3 and AT.
        if (address == LOADER_BASE) {
            expect_registers(board, expected, {T0, T1});
        } else {
            expect_registers(board, expected, {T0, T1, T2, T3, AT});
        }
    }
}

TEST(Boot, EntersTheKernelWithTheMonitorsRegisters) {
    for (const uint32_t address : LOAD_ADDRESSES) {
        SCOPED_TRACE("loaded at " + hex(address));
        Board board(loaded_at(address));
        Registers expected = board.registers();
        ASSERT_TRUE(reaches(board, KERNEL_ENTRY));

        // The kernel has 20'001 bytes, so its last one, at 0x80064e20, is alone in its line. A
        // pass that rounded the size down would miss it.
        EXPECT_EQ(timeline(board), startup_steps(address) + boot_steps(0x80064e20));
        EXPECT_EQ(board.console().size(), 163U);
        EXPECT_TRUE(board.ram(KERNEL_ENTRY, reference_kernel().size()) == reference_kernel());
        // In order, the words are the bytes left in the stream, its cursor, lc, lp, pb, the
        // workspace, the unpacked size and the kernel's address. The cursor still points at the
        // body after decoding.
        expect_state_words(board, {IMAGE_END - stream_body(), stream_body(), 1, 2, 2, WORKSPACE,
                                   20'001, KERNEL_ENTRY});
        expected[T9] = KERNEL_ENTRY;
        expected[SP] = FIRST_SP;
        expected[RA] = address + 0x5c;
        expect_registers(board, expected, {AT, V0, V1, T0, T1, T2, T3, T4, T5, T6, T7, T8});
    }
}

TEST(Boot, WritesOnlyTheKernelAndItsOwnRegions) {
    Board board(loaded_at(LOADER_BASE));
    ASSERT_TRUE(reaches(board, KERNEL_ENTRY));

    EXPECT_TRUE(untouched(board, 0x80000000, KERNEL_ENTRY));
    EXPECT_TRUE(untouched(board, KERNEL_ENTRY + 20'001, LOADER_BASE));
    EXPECT_TRUE(board.ram(LOADER_BASE, REFERENCE_IMAGE_SIZE) == reference_image().bytes);
    expect_at_most_512_bytes_of_stack(board);
    // A write in the last cell shows that WORKSPACE_END is not set too high, which gives the next
    // check its force.
    EXPECT_FALSE(untouched(board, WORKSPACE_END - 4, WORKSPACE_END));
    EXPECT_TRUE(untouched(board, WORKSPACE_END, 0x80000000 + Board::RAM_SIZE));
}

TEST(Boot, HaltsAtABadHeaderWithTheKernelAreaUntouched) {
    const std::string bad_properties = "Incorrect LZMA stream properties!\n\r";
    const std::string bad_size = "Unsupported kernel size!\n\r";
    // 225 is the first properties value out of range, and KERNEL_ROOM + 1 the first size that
    // would reach into the loader. The case with 255 and size 0 is wrong in both ways and shows
    // that the properties are judged first.
    const struct {
        unsigned properties;
        uint32_t size;
        std::string message;
    } cases[] = {
        {225, 100, bad_properties},     {255, 0, bad_properties},  {0, 0, bad_size},
        {0, KERNEL_ROOM + 1, bad_size}, {0, UINT32_MAX, bad_size},
    };
    for (const auto& [properties, size, message] : cases) {
        SCOPED_TRACE("properties " + hex(properties) + ", size " + hex(size));
        Board board(loaded_at(LOADER_BASE, stream_header(properties, size)));
        EXPECT_EQ(board.run_to(KERNEL_ENTRY), Stop::halted);

        const Timeline console = {BANNER + message + "\n\rSystem halted!\n\r"};
        // No cache lines or sync may appear, because the halt comes before anything is unpacked.
        EXPECT_EQ(timeline(board), coprocessor0_steps() + console);
        EXPECT_TRUE(untouched(board, KERNEL_ENTRY, LOADER_BASE));
        EXPECT_TRUE(untouched(board, WORKSPACE, WORKSPACE_END));
        // The size is stored even when it is refused, while the workspace word is still zero at
        // the halt.
        expect_state_words(
            board, {IMAGE_END - stream_body(), stream_body(), 0, 0, 0, 0, size, KERNEL_ENTRY});
    }
}

TEST(Boot, HaltsAtADataError) {
    const std::string intact = compress(reference_kernel());
    // The streams lack their last byte, have no body at all, or carry a body of filler. Each keeps
    // the intact header, so the failure must come from the decoder and not from the header checks.
    for (const std::string& stream :
         {intact.substr(0, intact.size() - 1), intact.substr(0, HEADER_LENGTH),
          intact.substr(0, HEADER_LENGTH) + std::string(40, '\xf0')}) {
        SCOPED_TRACE(std::to_string(stream.size()) + " bytes");
        Board board(build_image(stream_argument(stream)));
        EXPECT_EQ(board.run_to(KERNEL_ENTRY), Stop::halted);
        EXPECT_EQ(timeline(board).back(),
                  BANNER + "Decompressing kernel... failed, data error!\n\r\n\rSystem halted!\n\r");
        expect_at_most_512_bytes_of_stack(board);
    }
}

TEST(Boot, UnpacksAnyStreamThatTheHeaderAllows) {
    const std::string kernel = sample_kernel(1000);
    const auto body = [&](unsigned properties, bool end_marker = false) {
        return compress(kernel, properties, end_marker).substr(HEADER_LENGTH);
    };
    // The cache pass follows the header's size, not the bytes written: with size 0x1000 and an end
    // marker after 1000 bytes, the last line is still 0x80060fe0. The high half of the size is
    // ignored, so 0x1'0000'0021 unpacks 33 bytes and ends in the line at 0x80060020.
    const struct {
        const char* name;
        std::string stream;
        size_t written;
        uint32_t last_line;
    } cases[] = {
        {"the smallest table and kernel", stream_header(0, 1) + body(0), 1, 0x80060000},
        {"the largest table", stream_header(224, 1000) + body(224), 1000, 0x800603e0},
        {"a size with a high half", stream_header(93, 0x1'0000'0021) + body(93), 33, 0x80060020},
        {"an early end marker", stream_header(93, 0x1000) + body(93, true), 1000, 0x80060fe0},
    };
    for (const auto& [name, stream, written, last_line] : cases) {
        SCOPED_TRACE(name);
        Board board(loaded_at(LOADER_BASE, stream));
        ASSERT_TRUE(reaches(board, KERNEL_ENTRY));
        EXPECT_EQ(timeline(board), coprocessor0_steps() + boot_steps(last_line));
        // One byte more than was written is compared, and it must still hold the filler.
        EXPECT_TRUE(board.ram(KERNEL_ENTRY, written + 1) ==
                    kernel.substr(0, written) + Board::JUNK);
    }
}

TEST(Boot, UnpacksTheLargestKernelRightUpToItself) {
    std::string kernel = reference_kernel();
    // Zeros fill the middle, and the reference kernel stands at both ends, so the total is exactly
    // KERNEL_ROOM and the last bytes are distinctive.
    kernel.resize(KERNEL_ROOM - kernel.size());
    kernel += reference_kernel();
    const Image image = build_image(kernel_argument(kernel));
    Board board(image);
    ASSERT_TRUE(reaches(board, KERNEL_ENTRY));

    // The kernel ends where the loader begins, so one read covers both and shows that the image
    // survived.
    EXPECT_TRUE(board.ram(KERNEL_ENTRY, KERNEL_ROOM + image.bytes.size()) == kernel + image.bytes);
    // Four entries from the end are the kernel's cache lines, followed by the sync, the last
    // message and the jump.
    EXPECT_EQ(timeline(board).end()[-4], "lines 80060000..817fffe0");
}

// An image of KERNEL_ROOM bytes fills the space from KERNEL_ENTRY to LOADER_BASE, so a longer one
// loaded there would overlap its own copy.
TEST(Boot, MovesTheLongestImage) {
    const Image image =
        build_image(stream_argument(pad_to_image_size(compress("kernel"), KERNEL_ROOM)));
    Board board(image);
    ASSERT_TRUE(reaches(board, KERNEL_ENTRY));
    EXPECT_TRUE(board.ram(LOADER_BASE, KERNEL_ROOM) == image.bytes);
}

TEST(EmulatedBoard, TellsAHaltFromACrashAndAHang) {
    using namespace std::string_literals;
    const std::string nop(4, '\0');
    // A branch to itself is a halt, whereas a loop over two instructions is a hang, though neither
    // gets anywhere. The last case reads 0x98020014, the cached alias of the UART's status
    // register at 0xb8020014. The branch after it would halt, so the load itself must be what
    // stops the board.
    const struct {
        const char* name;
        std::string code;
        Stop stop;
    } cases[] = {
        {"b .", "\x10\x00\xff\xff"s + nop, Stop::halted},
        {"nop; b .-4", nop + "\x10\x00\xff\xfe"s + nop, Stop::hung},
        {"jr ra", "\x03\xe0\x00\x08"s + nop, Stop::crashed},
        {"add.s", "\x46\x00\x00\x00"s, Stop::crashed},
        {"lw from the UART's cached address",
         "\x3c\x08\x98\x02\x8d\x08\x00\x14\x10\x00\xff\xff"s + nop, Stop::crashed},
    };
    for (const auto& [name, code, stop] : cases) {
        EXPECT_EQ(Board({KERNEL_ENTRY, KERNEL_ENTRY, code}).run_to_halt(), stop) << name;
    }
}

}  // namespace
