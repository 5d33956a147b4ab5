// Runs takorin-sim in a fresh directory staged from the delivered data.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace runner {

struct Result {
    int status = -1;
    std::string out; // standard output and error
};

// A temporary run directory holding copies of data/ (font, settings, lessons).
std::filesystem::path staged_dir(const std::string& name);
// Runs a shell command line; returns its exit status and output.
Result shell(const std::string& command);
// Runs takorin-sim with the arguments (already quoted as needed) and a key script.
Result sim(const std::filesystem::path& dir, const std::string& script,
           const std::string& args = "");
// Colour numbers of a screenshot written by the runner.
std::vector<unsigned char> screenshot(const std::filesystem::path& png);

} // namespace runner
