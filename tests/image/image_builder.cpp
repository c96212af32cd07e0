/*
 * Writes payloads to scratch files, runs make on them and reads the results back into memory. The
 * default build folder is shared, so each build there replaces the files of the one before, while
 * an Image keeps its own copy. The symbols come from linked.elf and have to be read before the
 * next build.
 */
#include "tests/image/image_builder.h"

#include <stdexcept>

#include "tests/board/hardware.h"
#include "tests/rig/streams.h"

namespace {

uint32_t linked_symbol(const std::string& name) {
    // A line of nm reads "80061234 T boot_main", so the address starts ten characters before the
    // space ahead of the name. For a name that is not listed, substr throws std::out_of_range.
    const std::string symbols =
        shell("\"${CROSS_COMPILE}nm\" " + quote(built("obj-mips/linked.elf"))).output;
    const size_t digits = symbols.find(" " + name + "\n") - std::string("00000000 T").size();
    return static_cast<uint32_t>(std::stoul(symbols.substr(digits, 8), nullptr, 16));
}

}  // namespace

Outcome make(const std::string& arguments, const std::string& build) {
    return shell("unset MAKEFLAGS MAKELEVEL KERNEL STREAM V; make -j4 BUILD=" + quote(build) + " " +
                 arguments);
}

std::string built(const std::string& name) {
    return scratch_path("build/" + name);
}

Image build_image(const std::string& payload) {
    const Outcome outcome = make("image " + payload);
    if (!outcome.succeeded) {
        throw std::runtime_error("make image " + payload + " failed:\n" + outcome.output);
    }
    return {read_boot_image(built("loader.elf")), read_file(built("loader.elf")), outcome.output,
            linked_symbol("embedded_stream") - LOADER_BASE, linked_symbol("boot_main")};
}

std::string kernel_argument(const std::string& kernel, const std::string& name) {
    return "KERNEL=" + quote(write_scratch_file(name, kernel));
}

std::string stream_argument(const std::string& stream, const std::string& name) {
    return "STREAM=" + quote(write_scratch_file(name, stream));
}

std::string pad_to_image_size(const std::string& stream, size_t image_size) {
    // The first call builds an image without a payload to measure the code, which replaces the
    // files in the default build folder. With 10,000 bytes of code and a 13-byte stream, an image
    // of 5,029,847 bytes takes 5,019,834 bytes of junk. A smaller image_size than code and stream
    // together would wrap around.
    static const size_t code_size = build_image("").stream_offset;
    const std::string junk = sample_kernel(image_size - code_size - stream.size());
    return stream + junk;
}

const std::string& reference_kernel() {
    static const std::string kernel = sample_kernel(20'001);
    return kernel;
}

const Image& reference_image() {
    static const Image image = build_image(
        stream_argument(pad_to_image_size(compress(reference_kernel()), REFERENCE_IMAGE_SIZE)));
    return image;
}
