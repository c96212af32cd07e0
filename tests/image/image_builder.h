// Builds images the way a user does, with make.
#pragma once

#include <string>

#include "tests/board/boot_image.h"
#include "tests/rig/shell.h"

// Runs `make <arguments>` with this BUILD, unaffected by the make that runs the tests.
Outcome make(const std::string& arguments, const std::string& build = scratch_path("build"));

// A file in the default BUILD of make().
std::string built(const std::string& name);

struct Image : BootImage {
    std::string elf_file;
    std::string report;    // what make printed
    size_t stream_offset;  // the size of the code and the messages
    uint32_t boot_main;
};

// `payload` is a KERNEL= or STREAM= for the shell, or nothing. Throws if the build fails.
Image build_image(const std::string& payload);

// Write the file, and return the argument that names it.
std::string kernel_argument(const std::string& kernel, const std::string& name = "payload.bin");
std::string stream_argument(const std::string& stream, const std::string& name = "payload.lzma");

// Junk after a stream's end is never read, so this gives an image of any length.
std::string pad_to_image_size(const std::string& stream, size_t image_size);

// An image of a realistic length around a small kernel. Its length is no multiple of 4, and the
// tests spell out the addresses that follow from it.
constexpr size_t REFERENCE_IMAGE_SIZE = 5'029'847;
const std::string& reference_kernel();
const Image& reference_image();
