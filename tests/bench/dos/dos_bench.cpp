// The DOS benchmark: TAKORIN.EXE in DOSBox as a DOS user runs it (core=normal, fixed
// cycles), driven through its screens by STEPS.COM, which feeds each keystroke once the
// program asks for a key with the buffer empty and stamps the moment with the PC's own
// timer. So every figure is the emulated PC's time, whatever the host's load: from the
// keystroke to the program asking for the next one, the screen drawn.
//
//   takorin-dos-bench TAKORIN.EXE STEPS.COM DATA_DIR [CYCLES...]   (default 10000)
//
// It prints a table per cycle setting and fails only when DOSBox does not come back.
#include "support/dosbox.h"
#include "takorin/record/record_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The timer's input clock, and the ticks of its full count.
constexpr double PIT_HZ = 1193181.667;

struct Step {
    const char* name;
    unsigned key; // a BIOS keystroke, or 0xFFnn: a pause of nn ticks
};

// Through the screens a learner opens, from the start to the way out. The pause in the
// menu counts the animation's passes through its loop.
const Step steps[] = {
    {"start to the finished start screen", 0},
    {"Esc: the help box away", 0x011B},
    {"a typed key (right)", 0x1E61},
    {"a typed key (wrong)", 0x2D78},
    {"F4 selection", 0x3E00},
    {"Esc back to the practice", 0x011B},
    {"F7 settings", 0x4100},
    {"Esc back", 0x011B},
    {"F10 menu (its opening sound included)", 0x4400},
    {"the menu left alone 3 s", 0xFF37},
    {"Esc back", 0x011B},
    {"F3 chart", 0x3D00},
    {"Esc back", 0x011B},
    {"F5 analyzer", 0x3F00},
    {"Esc back", 0x011B},
    {"F2 progress", 0x3C00},
    {"drill (Enter on F2)", 0x1C0D},
    {"quit dialog (Esc)", 0x011B},
    {"exit tiles (Enter)", 0x1C0D},
    {"", 0x3920}, // Space: back to DOS
};
constexpr int step_count = sizeof steps / sizeof steps[0];

// A record with weak keys, so that the drill has something to drill.
std::string weak_record() {
    return std::string(takorin::record_header) + "1\t2000-01-01T08:00:00+00:00\t2000-01-01T08:01:"
                                                 "00+00:00\t01trthai.txt\tKedmanee\t5\t60\t"
                                                 "90\t10\t80\tbd:1:9 e0:5:5 a1:50:0\n";
}

struct Stamp {
    double seconds;
    unsigned polls, key;
};

std::vector<Stamp> read_stamps(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<Stamp> out;
    auto word = [&](size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(bytes[at]) |
                                     static_cast<unsigned char>(bytes[at + 1]) << 8);
    };
    unsigned last_ticks = 0;
    int wraps = 0;
    for (size_t at = 0; at + 8 <= bytes.size(); at += 8) {
        const unsigned ticks = word(at);
        if (!out.empty() && ticks < last_ticks) ++wraps;
        last_ticks = ticks;
        const double count = (wraps * 65536.0 + ticks) * 65536.0 + word(at + 2);
        out.push_back({count / PIT_HZ, word(at + 4), word(at + 6)});
    }
    return out;
}

bool bench(const fs::path& root, const fs::path& exe, const fs::path& steps_com,
           const fs::path& data, int cycles) {
    const fs::path dir = root / ("cycles-" + std::to_string(cycles));
    const fs::path c = dir / "c";
    fs::create_directories(c);
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), c / entry.path().filename());
    fs::copy_file(exe, c / "TAKORIN.EXE");
    fs::copy_file(steps_com, c / "STEPS.COM");
    std::ofstream(c / "takorin.log", std::ios::binary) << weak_record();
    {
        std::ofstream keys(c / "STEPS.KEY", std::ios::binary);
        for (const Step& s : steps)
            if (s.key) keys.put(static_cast<char>(s.key & 0xFF)).put(static_cast<char>(s.key >> 8));
        keys.put(0).put(0);
    }
    // A generous guard: the slowest screens once took minutes at 3000 cycles.
    const char* dosbox = std::getenv("DOSBOX") ? std::getenv("DOSBOX") : "dosbox";
    std::string how;
    if (!dosbox::run_without_window(dosbox, dir, c, "svga_s3", cycles,
                                    {"STEPS", "TAKORIN", "STEPS D"}, 900.0 * 10000 / cycles + 120,
                                    &how)) {
        std::printf("cycles %d: DOSBox did not come back\n", cycles);
        return false;
    }
    const std::vector<Stamp> stamps = read_stamps(c / "STEPS.LOG");
    std::printf(
        "\nTAKORIN.EXE in DOSBox, core=normal, cycles=fixed %d (seconds of the emulated PC)\n",
        cycles);
    // Short of its steps, DOSBox ended before the program did: how, and what it said.
    auto say_why = [&] {
        std::ifstream log(dir / "dosbox.log");
        std::printf("DOSBox %s after %zu of %d stamps; its log:\n%s\n", how.c_str(), stamps.size(),
                    step_count, std::string(std::istreambuf_iterator<char>(log), {}).c_str());
    };
    if (stamps.size() < 2) {
        std::printf("no steps stamped\n");
        say_why();
        return false;
    }
    // Stamp 0 is the start; stamp i ends step i - 1 of the list.
    double total = 0;
    for (int i = 1; i < static_cast<int>(stamps.size()) && i <= step_count; ++i) {
        const Step& s = steps[i - 1];
        if (!*s.name) continue;
        const double t = stamps[i].seconds - stamps[i - 1].seconds;
        total += t;
        if (s.key >> 8 == 0xFF)
            std::printf("  %-40s %7.2f s, %u passes (%.0f a second)\n", s.name, t, stamps[i].polls,
                        stamps[i].polls / t);
        else
            std::printf("  %-40s %7.2f s\n", s.name, t);
    }
    std::printf("  %-40s %7.2f s\n", "all of it", total);
    if (static_cast<int>(stamps.size()) >= step_count) return true;
    say_why();
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s TAKORIN.EXE STEPS.COM DATA_DIR [CYCLES...]\n", argv[0]);
        return 2;
    }
    std::string pattern = (fs::temp_directory_path() / "takorin-dos-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path root = pattern;
    std::vector<int> cycles;
    for (int i = 4; i < argc; ++i) cycles.push_back(std::atoi(argv[i]));
    if (cycles.empty()) cycles.push_back(10000);
    bool ok = true;
    for (int n : cycles) ok = bench(root, argv[1], argv[2], argv[3], n) && ok;
    std::error_code ignored;
    if (!std::getenv("DOS_BENCH_KEEP"))
        fs::remove_all(root, ignored);
    else
        std::printf("kept in %s\n", root.c_str());
    return ok ? 0 : 1;
}
