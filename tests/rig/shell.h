// Commands and files for tests that drive other programs. They run from the top of the tree.
#pragma once

#include <string>

struct Outcome {
    bool succeeded;
    std::string output;  // standard output and standard error together
};

Outcome shell(const std::string& command);
std::string quote(const std::string& word);

// A path in the folder that the environment variable SCRATCH names.
std::string scratch_path(const std::string& name);

// Returns the file's path.
std::string write_scratch_file(const std::string& name, const std::string& contents);
