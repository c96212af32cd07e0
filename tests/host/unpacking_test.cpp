// The stream's header, its decoding, and the cache pass over the result.
#include <gtest/gtest.h>

#include <random>

#include "boot/decode_kernel.h"
#include "boot/kernel_caches.h"
#include "boot/state_area.h"
#include "boot/stream.h"
#include "image/regions.h"
#include "tests/host/host_platform.h"
#include "tests/host/host_regions.h"
#include "tests/host/symbol_writer.h"
#include "tests/rig/streams.h"

namespace {

constexpr char UNWRITTEN = '#';

HeaderOutcome read_header(const std::string& header) {
    // Clearing the state keeps a former header's values from passing for results of this one.
    state_area = {};
    embed(header);
    return stream_read_header();
}

TEST(Header, IsConsumedWholeAndJudgedByItsPropertiesByteAlone) {
    using enum HeaderOutcome;
    // The properties byte is (pb * 5 + lp) * 9 + lc, so 0x6d, or 109, gives pb 2, lp 2 and lc 1,
    // and 224 is the highest valid value. The size keeps the low 32 bits of its field:
    // 0x1'0000'0010 becomes 16. Every byte of 0x84838281 has its top bit set, which would expose
    // sign extension. A rejected header still yields its size.
    const struct {
        std::string header;
        HeaderOutcome outcome;
        uint32_t lc, lp, pb, size;
    } cases[] = {
        {stream_header(0x6d, 15'922'405, 8 << 20), accepted, 1, 2, 2, 15'922'405},
        {stream_header(0x00, 0), accepted, 0, 0, 0, 0},
        {stream_header(0x2c, 0x1'0000'0010), accepted, 8, 4, 0, 16},
        {stream_header(0x2d, 0x84838281, UINT32_MAX), accepted, 0, 0, 1, 0x84838281},
        {stream_header(0xe0, UINT64_MAX), accepted, 8, 4, 4, UINT32_MAX},
        {stream_header(0xe1, 7), rejected, 0, 0, 0, 7},
        {stream_header(0xff, 7), rejected, 0, 0, 0, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.header));
        EXPECT_EQ(read_header(c.header), c.outcome);
        const DecoderState& state = state_area.decoder_state;
        EXPECT_EQ(std::tie(state.lc, state.lp, state.pb), std::tie(c.lc, c.lp, c.pb));
        EXPECT_EQ(state_area.unpacked_size, c.size);
        EXPECT_EQ(state_area.stream_cursor, embedded_stream + HEADER_LENGTH);
        // The count runs up to image_end, which the host build sets 20 bytes behind the stream's
        // start.
        EXPECT_EQ(state_area.stream_remaining, HOST_STREAM_SIZE - HEADER_LENGTH);
    }
}

// The first `size` bytes of the kernel area, or "data error". On the way it checks what must hold
// for any input: the body ends where its allocation does, so the sanitizer sees a read past it.
std::string decode(const std::string& body, uint32_t size, unsigned properties = 0) {
    EXPECT_EQ(read_header(stream_header(properties, size, 4096)), HeaderOutcome::accepted);
    const std::vector<uint8_t> input(body.begin(), body.end());
    state_area.stream_cursor = input.data();
    state_area.stream_remaining = static_cast<uint32_t>(input.size());
    std::fill_n(kernel_area, HOST_KERNEL_AREA_SIZE, UNWRITTEN);
    const DecoderState& state = state_area.decoder_state;
    // The table takes 1846 + (768 << (lc + lp)) cells, so this is the first one past it. With lc 8
    // and lp 4 that is index 3'147'574, the workspace's last cell.
    uint32_t& after_table = probability_workspace[1846 + (768 << (state.lc + state.lp))];
    after_table = UINT32_MAX;

    const DecodeOutcome outcome = decode_kernel();

    const std::string area(kernel_area, kernel_area + HOST_KERNEL_AREA_SIZE);
    // Only bytes from `size` on are checked here. Those below may also keep their mark, as after
    // an early end marker.
    EXPECT_EQ(area.find_first_not_of(UNWRITTEN, size), std::string::npos);
    EXPECT_EQ(after_table, UINT32_MAX);
    // Decoding must leave the cursor and the count in the state area as they were.
    EXPECT_EQ(state_area.stream_cursor, input.data());
    EXPECT_EQ(state_area.stream_remaining, input.size());
    return outcome == DecodeOutcome::success ? area.substr(0, size) : "data error";
}

TEST(Decoder, EndsInSuccessOrInADataError) {
    const auto after = [](const std::string& text) { return SymbolWriter().literals(text); };
    const std::string abc = after("abc").body();
    const std::string long_text = sample_kernel(5000);
    // The overlapping copies grow "ab" to "ababa", then by one byte and by two to eight. A match
    // may run past the size and is cut there, and a distance may exceed the header's dictionary.
    // An early end marker counts as success and leaves the rest unwritten, hence "abc##". Copies
    // ahead of the first byte fail, since there is nothing to copy from.
    const struct {
        const char* name;
        std::string body;
        uint32_t size;
        std::string result;
    } cases[] = {
        {"exact input", abc, 3, "abc"},
        {"input left over", abc + "junk", 3, "abc"},
        {"size below the stream's", abc, 2, "ab"},
        {"first byte not zero", '\xff' + abc.substr(1), 3, "abc"},
        {"overlapping copies", after("ab").match(2, 3).repeat(1).repeat(2).body(), 8, "abababab"},
        {"match cut at the size", after("a").match(1, 9).body(), 4, "aaaa"},
        {"distance to the first byte", after("abc").match(3, 2).body(), 5, "abcab"},
        {"distance beyond the header's dictionary", after(long_text).match(4500, 4).body(), 5004,
         long_text + long_text.substr(500, 4)},
        {"end marker at the size", after("abc").end_marker().body(), 3, "abc"},
        {"early end marker", after("abc").end_marker().body(), 5, "abc##"},

        {"no input", "", 1, "data error"},
        {"four start bytes", abc.substr(0, 4), 1, "data error"},
        {"input ends before the size", abc, 100, "data error"},
        {"short repeat first", after("").repeat(1).body(), 1, "data error"},
        {"repeat first", after("").repeat(2).body(), 2, "data error"},
        {"match first", after("").match(1, 2).body(), 2, "data error"},
        {"distance before the first byte", after("abc").match(4, 2).body(), 5, "data error"},
    };
    for (const auto& [name, body, size, result] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(decode(body, size), result);
    }
}

// For some of these lengths the missing byte is wanted only after the last symbol's last bit.
TEST(Decoder, NeedsTheLastByteThatTheRangeCoderWouldTakeIn) {
    // Varying the length shifts where the range coder's last byte falls among the final bits.
    for (uint32_t size = 1; size <= 64; ++size) {
        const std::string kernel = sample_kernel(size);
        std::string body = SymbolWriter().literals(kernel).body();
        EXPECT_EQ(decode(body, size), kernel) << size;
        body.pop_back();
        EXPECT_EQ(decode(body, size), "data error") << size;
    }
}

TEST(Decoder, UnpacksWithEveryPropertiesByte) {
    const std::string kernel = sample_kernel(2000);
    // There are 9 * 5 * 5 = 225 combinations of lc, lp and pb.
    for (unsigned properties = 0; properties < 225; ++properties) {
        // The header is cut off because decode() builds its own from the same properties.
        const std::string body = compress(kernel, properties).substr(HEADER_LENGTH);
        EXPECT_TRUE(decode(body, 2000, properties) == kernel) << "properties " << properties;
    }
}

TEST(Decoder, StaysInsideItsInputAndOutputOnDamagedStreams) {
    const std::string intact = compress(sample_kernel(4000), 0x6d).substr(HEADER_LENGTH);
    // The fixed seed makes a round named in a failure come out the same in the next run.
    std::minstd_rand random(1);
    for (int round = 0; round < 1000 && !HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The length lies between 1 and one less than the whole, so at least the last byte is
        // missing and success is ruled out.
        std::string body = intact.substr(0, 1 + random() % (intact.size() - 1));
        EXPECT_EQ(decode(body, 4000, 0x6d), "data error");

        // Even rounds damage the full stream, odd rounds the shortened one.
        body = round % 2 == 0 ? intact : body;
        char& victim = body[random() % body.size()];
        // The shift binds tighter than ^, so exactly one bit flips.
        victim = static_cast<char>(victim ^ 1 << random() % 8);
        // The result is ignored, since a damaged stream may still decode to something. What counts
        // is the set of checks inside decode(), for sizes up to 5000 in an area of 8192 bytes.
        decode(body, static_cast<uint32_t>(1 + random() % 5000), 0x6d);
    }
}

TEST(KernelCaches, CoverEveryLineThatHoldsAKernelByte) {
    using Operations = std::vector<std::string>;
    const Operations one_line = {"D 80060000", "I 80060000", "sync"};
    const Operations two_lines = {"D 80060000", "I 80060000", "D 80060020", "I 80060020", "sync"};
    // Lines are 32 bytes long. Size 32 fits one line from 0x80060000, but from 0x80060010 it ends
    // at 0x8006002f and needs two. In each line the data cache is written back before the
    // instruction cache is invalidated, or a fetch could bring in old memory. One sync closes the
    // pass.
    const struct {
        uint32_t address, size;
        const Operations& operations;
    } cases[] = {
        {0x80060000, 1, one_line},
        {0x80060000, 32, one_line},
        {0x80060000, 33, two_lines},
        {0x80060010, 32, two_lines},
    };
    for (const auto& [address, size, operations] : cases) {
        host_platform = {};
        sync_kernel_caches(address, size);
        EXPECT_EQ(host_platform.operations, operations) << size << " at " << std::hex << address;
    }
}

}  // namespace
