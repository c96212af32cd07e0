/*
 * Makes repeatable test kernels, compresses them with lzma_alone and builds bare LZMA headers of
 * 13 bytes.
 */
#include "tests/rig/streams.h"

#include <random>
#include <stdexcept>

#include "tests/rig/shell.h"

namespace {

std::string little_endian(uint64_t value, int width) {
    std::string bytes;
    for (int i = 0; i < width; ++i, value >>= 8) {
        bytes += static_cast<char>(value);
    }
    return bytes;
}

}  // namespace

std::string sample_kernel(size_t size) {
    // The default seed gives the same bytes on every call.
    std::minstd_rand random;
    std::string kernel;
    while (kernel.size() < size) {
        kernel += little_endian(random(), 3);
        const size_t start = random() % kernel.size();
        // Repeating up to 23 earlier bytes gives the compressor matches to find.
        kernel += kernel.substr(start, random() % 24);
    }
    return kernel.substr(0, size);
}

std::string compress(const std::string& kernel, unsigned properties, bool end_marker) {
    // The properties byte is lc + 9 * lp + 45 * pb, so 0x6d, or 109, gives lc 1, lp 2 and pb 2.
    // Messages are dropped because shell() would mix them into the stream.
    const Outcome encoder = shell(
        "lzma_alone e " + quote(write_scratch_file("plain", kernel)) + " -so -d16" + " -lc" +
        std::to_string(properties % 9) + " -lp" + std::to_string(properties / 9 % 5) + " -pb" +
        std::to_string(properties / 45) + (end_marker ? " -eos" : "") + " 2>/dev/null");
    if (!encoder.succeeded) {
        throw std::runtime_error("lzma_alone failed");
    }
    return encoder.output;
}

std::string stream_header(unsigned properties, uint64_t size, uint32_t dictionary_size) {
    return little_endian(properties, 1) + little_endian(dictionary_size, 4) +
           little_endian(size, 8);
}
