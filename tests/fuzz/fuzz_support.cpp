/*
 * Gives fuzz targets a private folder to work in and a simulated PC to run program code on. File
 * names here are relative, so enter_scratch must run before anything is written or the delivered
 * font copied. fresh_machine must precede the font loading, which relies on program ends being
 * thrown as exceptions.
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
std::filesystem::path scratch;
void remove_scratch() {
    std::error_code ignored;
    if (!scratch.empty()) std::filesystem::remove_all(scratch, ignored);
}
} // namespace

void enter_scratch() {
    // A path already set means the folder exists, so a target may call this for every input.
    if (!scratch.empty()) return;
    // TAKORIN_FUZZ_DIR when given (the run script's own folder), else memory-backed when
    // the machine has it: the settings store flushes every file.
    const char* given = std::getenv("TAKORIN_FUZZ_DIR");
    // An empty TAKORIN_FUZZ_DIR counts as unset.
    const std::filesystem::path base = given && *given ? std::filesystem::path(given)
                                       : std::filesystem::is_directory("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "takorin-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real folder name.
    if (!mkdtemp(pattern.data())) std::abort();
    scratch = pattern;
    std::filesystem::current_path(scratch);
    std::atexit(remove_scratch);
}

void write(const char* name, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(name, "wb");
    if (!f) std::abort();
    // With size 0 nothing is written, which leaves an empty file.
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
    // Only sim::Exit becomes false; other exceptions pass through to the caller.
    try {
        Chang_font(1, 1);
        Read_bigfont();
        Chang_font(0, 1);
        Read_smallfont();
    } catch (const sim::Exit&) { return false; }
    return true;
}

bool load_delivered_font() {
    std::error_code error;
    std::filesystem::copy_file(TAKORIN_DATA "/takorin.fon", "takorin.fon",
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error || !load_fonts()) return false;
    dos_fclose(font.filefont);
    font.filefont = nullptr;
    return true;
}

} // namespace fuzz
