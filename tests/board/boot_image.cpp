/*
 * Reads a big-endian ELF file whole and picks out the load address, the entry point and the bytes
 * of its one segment. Each header field is fetched by its structure offset through the same
 * reader, so neither the host's byte order nor its alignment plays a part. A field that lies past
 * the file's end raises an exception.
 */
#include "tests/board/boot_image.h"

#include <elf.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

std::string read_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + path);
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

uint32_t big_endian(std::string_view bytes, size_t offset, size_t width) {
    uint32_t value = 0;
    for (size_t i = 0; i < width; ++i) {
        value = value << 8 | static_cast<uint8_t>(bytes.at(offset + i));
    }
    return value;
}

BootImage read_boot_image(const std::string& path) {
    const std::string file = read_file(path);
    // The size is tested first, so that the later checks can index the identification bytes.
    if (file.size() < sizeof(Elf32_Ehdr) || !file.starts_with(ELFMAG) ||
        file[EI_CLASS] != ELFCLASS32 || file[EI_DATA] != ELFDATA2MSB ||
        big_endian(file, offsetof(Elf32_Ehdr, e_phnum), 2) != 1) {
        throw std::runtime_error(path + " is not a 32-bit big-endian ELF file with one segment");
    }
    const uint32_t segment = big_endian(file, offsetof(Elf32_Ehdr, e_phoff));
    return {
        .address = big_endian(file, segment + offsetof(Elf32_Phdr, p_paddr)),
        .entry = big_endian(file, offsetof(Elf32_Ehdr, e_entry)),
        .bytes = file.substr(big_endian(file, segment + offsetof(Elf32_Phdr, p_offset)),
                             big_endian(file, segment + offsetof(Elf32_Phdr, p_filesz))),
    };
}
