// What `make image` and `make run` give their user.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/board/hardware.h"
#include "tests/image/image_builder.h"
#include "tests/rig/streams.h"

namespace {

using namespace std::string_literals;

void expect_text(const std::string& output, const std::string& text) {
    EXPECT_TRUE(output.find(text) != std::string::npos) << "no \"" << text << "\" in:\n" << output;
}

// The most significant byte comes first, as in the big-endian ELF file: 0x7f454c46 gives the bytes
// 7f 45 4c 46.
std::string words(std::initializer_list<uint32_t> values) {
    std::string bytes;
    for (const uint32_t value : values) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>(value >> shift);
        }
    }
    return bytes;
}

// The file is 4,096 bytes of headers, the image of 5,029,847 bytes and 413 bytes of tables,
// 5,034,356 in all. Many numbers here follow from REFERENCE_IMAGE_SIZE, which is 0x4cbfd7, and
// change with it: the symbol for the image's end is 0x80060000 + 0x4cbfd7 = 0x8052bfd7.
TEST(Build, WrapsTheImageInExactlyTheElfFileThatMonitorsExpect) {
    const std::string& file = reference_image().elf_file;
    ASSERT_EQ(file.size(), 5'034'356U);

    // clang-format off
    const std::string head =
        words({0x7f454c46, 0x01020100, 0, 0}) +                 // 32-bit, big-endian
        words({0x00020008, 1, 0x80060000, 0x34, 0x4cd0ac, 0}) + // MIPS executable, entry, no flags
        words({0x00340020, 0x00010028, 0x00050004}) +           // one segment, five sections
        words({1, 0x1000, 0x80060000, 0x80060000, 0x4cbfd7, 0x4cbfd7, 5, 0x1000}) +
        std::string(4012, '\0');
    // Zero bytes align the tables to 4. The image ends at file offset 0x4ccfd7, so one byte moves
    // the symbols to 0x4ccfd8. The section names end at 0x4cd0aa, so two bytes move the section
    // headers to 0x4cd0ac, the offset in the ELF header.
    const std::string tail =
        "\0"s +
        //     name  value       size  binding and section
        words({0,    0,          0,    0,
               0,    0x80060000, 0,    0x03000001,
               0x01, 0x80060000, 0,    0x10000001,
               0x09, 0x004cbfd7, 0,    0x1000fff1,
               0x21, 0x80060000, 0,    0x10000001,
               0x3a, 0x8052bfd7, 0,    0x10000001}) +
        "\0startup\0_binary_loader_bin_size\0_binary_loader_bin_start\0_binary_loader_bin_end\0"s +
        "\0.symtab\0.strtab\0.shstrtab\0.text\0"s + "\0\0"s +
        //     name  type flags address   offset    size      link info align entry size
        words({0,    0,   0,  0,          0,        0,        0,   0,   0,    0,
               0x1b, 1,   6,  0x80060000, 0x1000,   0x4cbfd7, 0,   0,   1,    0,
               0x01, 2,   0,  0,          0x4ccfd8, 0x60,     3,   2,   4,    16,
               0x09, 3,   0,  0,          0x4cd038, 0x51,     0,   0,   1,    0,
               0x11, 3,   0,  0,          0x4cd089, 0x21,     0,   0,   1,    0});
    // clang-format on
    EXPECT_EQ(file.substr(0, 0x1000), head);
    EXPECT_EQ(file.substr(0x1000 + REFERENCE_IMAGE_SIZE), tail);
}

TEST(Build, ReportsTheImageAndTheRamItNeeds) {
    expect_text(reference_image().report, "loader.elf (5034356 bytes)");
    expect_text(reference_image().report, "29 MiB, up to physical 0x01cd5cd8");
    // The byte 224 is 8 + 9 * 4 + 45 * 4, that is lc 8, lp 4 and pb 4, the highest values LZMA
    // allows. The table for literals grows with 2^(lc + lp), so this image needs more RAM than the
    // reference image of equal length.
    const std::string largest_table =
        pad_to_image_size(stream_header(224, 1), REFERENCE_IMAGE_SIZE);
    expect_text(build_image(stream_argument(largest_table)).report,
                "41 MiB, up to physical 0x028cfcd8");
}

TEST(Build, PutsAtMost10KiBAheadOfTheKernelsStream) {
    const Image image = build_image(kernel_argument(reference_kernel()));
    EXPECT_LE(image.stream_offset, 10'240U);
    EXPECT_EQ(image.bytes.substr(image.stream_offset, HEADER_LENGTH),
              stream_header(0x6d, reference_kernel().size(), 8 << 20));
    EXPECT_TRUE(read_file(built("loader.bin")) == image.bytes);
}

// The name holds characters that the shell or make would otherwise act on. The file is dated a day
// back, so its age alone does not tell make that the image is out of date, yet the new payload has
// to be in it.
TEST(Build, FollowsThePayloadWhateverItsNameOrAge) {
    const std::string stream = compress("older");
    const std::string path = write_scratch_file("it's \"a\"; $(false) $$ `false` #*\\", stream);
    std::filesystem::last_write_time(
        path, std::filesystem::last_write_time(path) - std::chrono::hours(24));

    // Beside a file, an empty setting is no mistake.
    const Image embedded = build_image("KERNEL= STREAM=" + quote(path));
    EXPECT_EQ(embedded.bytes.substr(embedded.stream_offset), stream);
    // As a kernel the same file is packed once more, so the header records the length of the
    // stream itself, not of the five bytes inside it.
    const Image packed = build_image("STREAM= KERNEL=" + quote(path));
    EXPECT_EQ(packed.bytes.substr(packed.stream_offset, HEADER_LENGTH),
              stream_header(0x6d, stream.size(), 8 << 20));
}

TEST(Build, GivesTheSameBytesInAnotherFolderAndCleansItAway) {
    // An absolute path, and not below the tree, whose own path may have blanks in it.
    std::string other = testing::TempDir() + "veltran-XXXXXX";
    ASSERT_NE(mkdtemp(other.data()), nullptr);
    ASSERT_TRUE(make("image", other).succeeded);
    EXPECT_TRUE(read_file(other + "/loader.elf") == build_image("").elf_file);

    EXPECT_TRUE(make("clean", other).succeeded);
    EXPECT_FALSE(std::filesystem::exists(other));
}

// Each case has to fail with all its messages and leave the image built just before the loop as it
// was. The payload files are all written while the table is filled, so each needs a name of its
// own.
TEST(Build, RefusesBadInputAndKeepsThePreviousImage) {
    // Octal, because a hexadecimal escape would take the E as a further digit.
    const std::string elf_magic = "\177ELF";
    // Several sizes miss a limit by one: a byte more than KERNEL_ROOM, or 12 bytes of a 13-byte
    // header. The size in "high" has just 1 in its low 32 bits, so it looks small unless all 64
    // count. The gzip file reads as a header with the valid properties byte 31 and a huge size.
    const struct {
        std::string arguments;
        std::vector<std::string> message;
    } cases[] = {
        {"KERNEL=nowhere", {"nowhere does not exist", "set KERNEL="}},
        {"STREAM=tests", {"tests is not a readable file", "set STREAM="}},
        {kernel_argument("", "empty"), {"empty is empty", "set KERNEL="}},
        {"KERNEL=", {"KERNEL= or STREAM= is empty", "name a file"}},
        {"STREAM=", {"KERNEL= or STREAM= is empty", "name a file"}},
        {"KERNEL=a STREAM=b", {"KERNEL=a and STREAM=b", "only one"}},
        {kernel_argument(std::string(KERNEL_ROOM + 1, '\0'), "big"),
         {"big is 24772609 bytes", "24772608", "smaller"}},
        {kernel_argument(elf_magic, "vmlinux"), {"vmlinux is an ELF file", "objcopy -O binary"}},
        {kernel_argument(elf_magic + std::string(KERNEL_ROOM, '\0'), "debug"),
         {"debug is an ELF file"}},
        {stream_argument(stream_header(0, 1).substr(0, 12), "stub"),
         {"stub is 12 bytes", "KERNEL="}},
        {stream_argument(stream_header(225, 1), "odd"),
         {"odd has the properties byte 225", "KERNEL="}},
        {stream_argument(stream_header(0, 0), "void"), {"void unpacks to 0 bytes", "KERNEL="}},
        {stream_argument(stream_header(0, KERNEL_ROOM + 1), "over"),
         {"over unpacks to 24772609 bytes", "24772608", "smaller"}},
        {stream_argument(stream_header(0, 0x8000'0000'0000'0001), "high"),
         {"high unpacks to 9223372036854775809 bytes"}},
        {stream_argument("\x1f\x8b\x08\x08time\0\x03vmlinux.bin"s, "gzip"),
         {"gzip unpacks to", "may be no LZMA stream", "KERNEL="}},
        {stream_argument(stream_header(0, UINT64_MAX), "sizeless"),
         {"sizeless records no unpacked size", "xz --format=lzma", "KERNEL="}},
        {stream_argument(pad_to_image_size(stream_header(0, 1), KERNEL_ROOM + 1), "long"),
         {"long makes an image of 24772609 bytes", "24772608", "shorter"}},
        {"CROSS_COMPILE=no-such-", {"no-such-g++ is missing; run 'make setup'"}},
    };
    const Image previous = build_image("");
    const std::string linked = built("obj-mips/linked.elf");
    const std::string previous_linked = read_file(linked);
    for (const auto& [arguments, message] : cases) {
        SCOPED_TRACE(arguments);
        const Outcome outcome = make("image " + arguments);
        EXPECT_FALSE(outcome.succeeded);
        for (const std::string& text : message) {
            expect_text(outcome.output, text);
        }
        EXPECT_TRUE(read_file(built("loader.elf")) == previous.elf_file);
        EXPECT_TRUE(read_file(built("loader.bin")) == previous.bytes);
        // A failed make may remove linked.elf, but one that is still there has to be the previous
        // one.
        EXPECT_TRUE(!std::filesystem::exists(linked) || read_file(linked) == previous_linked);
    }
}

TEST(Build, RefusesOtherWritableStaticData) {
    const std::string object = scratch_path("stray.o");
    // The added rule makes stray.o one more prerequisite of linked.elf, with no change to the
    // makefile.
    const std::string link_it_too = "--eval=" + quote(built("obj-mips/linked.elf: ") + object);
    // A section is refused even if its name ends in state_area.
    for (const char* section : {".data", ".bss", ".bss.state_area"}) {
        SCOPED_TRACE(section);
        const std::string source =
            write_scratch_file("stray.s", ".section "s + section + "; .word 0\n");
        ASSERT_TRUE(
            shell("\"${CROSS_COMPILE}as\" -msoft-float " + quote(source) + " -o " + quote(object))
                .succeeded);
        const Outcome outcome = make("image " + link_it_too);
        EXPECT_FALSE(outcome.succeeded);
        expect_text(outcome.output, "state_area must be");
    }
}

// Entering the kernel is enough, so 23 bytes of text that are no program still count as success. A
// stream header that promises one byte, with no data behind it, makes the loader halt first, and
// make has to report that as a failure.
TEST(Run, SucceedsOnlyIfTheKernelIsEntered) {
    const Outcome demo = make("run");
    EXPECT_TRUE(demo.succeeded);
    expect_text(demo.output,
                "...\n\nDemo kernel: a0=00000002 a1=80002000 a2=ffffffff a3=04000000\n");

    const Outcome foreign = make("run " + kernel_argument("not even an instruction"));
    EXPECT_TRUE(foreign.succeeded);
    expect_text(foreign.output, "for each of its 23 bytes");

    const Outcome damaged = make("run " + stream_argument(stream_header(0, 1)));
    EXPECT_FALSE(damaged.succeeded);
    expect_text(damaged.output, "System halted!\nboard: halted");
}

}  // namespace
