// How long the progress screen takes to read a record of 100,000 practices: the figures
// are printed (the goal is well under a second); the run fails only when the record is not
// read whole.
#include "platform/files.h"
#include "platform/sim/sim.h"
#include "takorin/record/progress_screen.h"
#include "takorin/record/record_line.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

using namespace takorin;

int main() {
    sim::reset(); // the simulated PC: its clock and files
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "takorin-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 2;
    const fs::path dir = pattern;
    fs::current_path(dir);

    constexpr int practices = 100000;
    std::string text = record_header;
    PracticeRecord r;
    std::strcpy(r.lesson, "01trthai.txt");
    r.right = 300;
    r.wrong = 12;
    r.seconds = 300;
    for (int code = 0xA1; code < 0xA1 + 30; ++code) {
        r.key_right[code] = 9;
        r.key_wrong[code] = static_cast<uint16_t>(code % 4);
    }
    char line[record_line_room];
    for (int i = 0; i < practices; ++i) {
        r.start = 946713600 + int64_t{i} * 600;
        r.end = r.start + 300;
        r.speed = i % 97;
        text.append(line, format_record(r, line));
    }
    if (dos_append("takorin.log", "", 0, text.data(), text.size()) != 0) return 2;

    static ProgressRoom room;
    const Progress& progress = room.progress;
    const auto start = std::chrono::steady_clock::now();
    const bool read = load_progress(room);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    fs::current_path("/");
    fs::remove_all(dir);

    std::printf("progress of %lld practices (%.1f MB) read in %.1f ms\n",
                static_cast<long long>(progress.practices), static_cast<double>(text.size()) / 1e6,
                ms);
    return read && progress.practices == practices ? 0 : 1;
}
