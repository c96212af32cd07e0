/*
 * Runs shell commands and collects their output, and writes the files they use to the scratch
 * folder. A command that fails is reported in its Outcome, while one that cannot be started
 * throws.
 */
#include "tests/rig/shell.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

Outcome shell(const std::string& command) {
    FILE* pipe = popen(("exec 2>&1; " + command).c_str(), "r");
    if (pipe == nullptr) {
        throw std::runtime_error("cannot run " + command);
    }
    std::string output;
    for (int byte = 0; (byte = std::fgetc(pipe)) != EOF;) {
        output += static_cast<char>(byte);
    }
    return {pclose(pipe) == 0, output};
}

std::string quote(const std::string& word) {
    std::string quoted = "'";
    for (const char byte : word) {
        // A quote cannot stand inside single quotes, so a'b becomes 'a'\''b'.
        quoted += byte == '\'' ? "'\\''" : std::string(1, byte);
    }
    return quoted + "'";
}

std::string scratch_path(const std::string& name) {
    const char* folder = std::getenv("SCRATCH");
    if (folder == nullptr) {
        throw std::runtime_error("set SCRATCH to a folder for the tests' files");
    }
    return std::string(folder) + "/" + name;
}

std::string write_scratch_file(const std::string& name, const std::string& contents) {
    std::string path = scratch_path(name);
    // The flush comes before the check, so that a failure to write buffered bytes is noticed too.
    if (!(std::ofstream(path, std::ios::binary) << contents << std::flush)) {
        throw std::runtime_error("cannot write " + path);
    }
    return path;
}
