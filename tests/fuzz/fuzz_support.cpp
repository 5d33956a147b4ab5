/*
 * Gives the fuzz targets a disposable current directory and a simulated PC they can drive
 * in-process. LLVMFuzzerInitialize rewrites the command line through absolute_paths while the
 * starting folder is still current; enter_scratch moves away from it later. From then on write and
 * the font loaders use bare file names, so they work inside the scratch folder. load_fonts counts
 * on fresh_machine having been called, since that is what turns a program end into the sim::Exit
 * it catches.
 */
#include "fuzz_support.h"

#include "platform/files.h"
#include "platform/sim/sim.h"
#include "support/program.h"
#include "takorin/screen/raster.h"
#include "takorin/thai/font.h"
#include "takorin/thai/font_load.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

using namespace takorin;

namespace fuzz {

namespace {
// Empty until enter_scratch has made its folder; both functions that use it read emptiness as no
// folder.
std::filesystem::path scratch;
void remove_scratch() {
    // The error code keeps remove_all from throwing: an exception that leaves an exit handler ends
    // the process by std::terminate.
    std::error_code ignored;
    if (!scratch.empty()) std::filesystem::remove_all(scratch, ignored);
}
} // namespace

// Gives exactly one argument back for each it takes, in the same order. Started in /w, "corpus"
// becomes "/w/corpus" and "-dict=a.txt" becomes "-dict=/w/a.txt", while "-runs=5" passes through
// unchanged.
std::vector<std::string> absolute_paths(const std::vector<std::string>& args) {
    // The flags of libFuzzer whose values are paths (seed_inputs: a list of them).
    static const char* const path_flags[] = {
        "artifact_prefix",    "exact_artifact_path", "dict",        "features_dir",
        "merge_control_file", "merge_inner",         "seed_inputs", "stop_file"};
    auto absolute = [](const std::string& path) {
        // An empty path stays empty; joined to the current directory it would turn into the name
        // of that folder.
        if (path.empty() || path[0] == '/') return path;
        std::string out = std::filesystem::current_path().string();
        out += '/';
        out += path; // kept as it ends: an artifact prefix may be a folder's or a name's start
        return out;
    };
    std::vector<std::string> out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (i == 0 || arg.empty() || arg == "-ignore_remaining_args=1") {
            out.push_back(arg);
            continue;
        }
        if (arg[0] != '-') {
            out.push_back(absolute(arg)); // a corpus folder or an input file
            continue;
        }
        const size_t equals = arg.find('=');
        // For "-dict=x" the sign is at 5, so four characters from 1 give "dict". Without a sign
        // the name comes out empty and matches no path flag.
        const std::string flag = arg.substr(1, equals == std::string::npos ? 0 : equals - 1);
        bool is_path = false;
        for (const char* f : path_flags) is_path = is_path || flag == f;
        if (!is_path || equals == std::string::npos) {
            out.push_back(arg);
            continue;
        }
        std::string value = arg.substr(equals + 1), joined;
        // Running while at equals the size handles an empty value and keeps an empty last item.
        // For "a,b" the rounds start at 0 and 2, and at ends as 4, past the size of 3.
        for (size_t at = 0; at <= value.size();) {
            const size_t comma = flag == "seed_inputs" ? value.find(',', at) : std::string::npos;
            const size_t end = comma == std::string::npos ? value.size() : comma;
            joined += (at ? "," : "") + absolute(value.substr(at, end - at));
            at = end + 1;
        }
        out.push_back("-" + flag + "=" + joined);
    }
    return out;
}

void enter_scratch() {
    if (!scratch.empty()) return;
    // TAKORIN_FUZZ_DIR when given (the run script's own folder), else memory-backed when
    // the machine has it: the settings store flushes every file.
    const char* given = std::getenv("TAKORIN_FUZZ_DIR");
    const std::filesystem::path base = given && *given ? std::filesystem::path(given)
                                       : std::filesystem::is_directory("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    // mkdtemp writes the chosen name over the six X characters, so the pattern must be a writable
    // string.
    std::string pattern = (base / "takorin-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    scratch = pattern;
    std::filesystem::current_path(scratch);
    std::atexit(remove_scratch);
}

void write(const char* name, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(name, "wb");
    // A target cannot go on without its input file, so a failed open or a short write aborts
    // instead of passing unnoticed.
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

void fresh_machine() {
    program::reset();
    sim::reset();
    sim::machine.exit_throws = true;
    sim::machine.echo_stdout = false;
    std::string error;
    sim::load_script("Space", error);
}

bool load_fonts() {
    vgaset();
    try {
        Chang_font(1, 1);
        Read_bigfont();
        Chang_font(0, 1);
        // Only a program end counts as a refused font; any other exception travels on and shows up
        // as a finding.
        Read_smallfont();
    } catch (const sim::Exit&) { return false; }
    return true;
}

bool load_delivered_font() {
    std::error_code error;
    std::filesystem::copy_file(TAKORIN_DATA "/takorin.fon", "takorin.fon",
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error || !load_fonts()) return false;
    // The faces are in memory by now, so the file can be closed; the null pointer keeps the closed
    // handle from being used again.
    dos_fclose(font.filefont);
    font.filefont = nullptr;
    return true;
}

} // namespace fuzz

// libFuzzer calls this before it reads its command line: the targets that enter a scratch
// folder take their paths along.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Static because argv points into these strings long after this function has returned.
    static std::vector<std::string> args;
    static std::vector<char*> pointers;
    args = fuzz::absolute_paths(std::vector<std::string>(*argv, *argv + *argc));
    pointers.clear();
    // The pointers are taken once args is complete, as a later change to it could move the
    // characters. argc needs no change because the number of arguments stays the same.
    for (std::string& a : args) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    *argv = pointers.data();
    return 0;
}
