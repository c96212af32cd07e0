// What a boot monitor takes from a boot image file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct BootImage {
    uint32_t address;
    uint32_t entry;
    std::string bytes;
};

// These throw std::exception for a file that cannot be read or is not a boot image.
BootImage read_boot_image(const std::string& path);
std::string read_file(const std::string& path);

uint32_t big_endian(std::string_view bytes, size_t offset, size_t width = 4);
