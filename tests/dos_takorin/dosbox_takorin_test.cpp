// TAKORIN.EXE in DOSBox under Xvfb: the program starts from a folder holding the delivered
// data, keys are typed into DOSBox's window with xdotool (they reach the program through
// the emulated keyboard and the BIOS), and PLANES.COM, resident before it, dumps the four
// VGA planes whenever F12 reaches the head of the BIOS buffer. Each dump must equal
// takorin-sim's shot of the same key script pixel for pixel, apart from the areas the
// clock draws (the two runs keep different time); the settings file left on drive C: must
// equal the runner's byte for byte, and the program must leave DOS its text mode.
#include "support/dosbox.h"
#include "support/runner.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using dosbox::Child;
using dosbox::spawn;
using dosbox::wait_for;

struct Rect {
    int left, top, right, bottom; // inclusive
};
// What the clock draws on the practice screen: elapsed time, time of day, the blinking
// eye and logo stroke, the speed bar, the time bar and the countdown's digits.
const std::vector<Rect> clock_areas = {
    {40, 80, 125, 103}, {525, 84, 592, 103}, {220, 118, 262, 140}, {552, 42, 564, 74},
    {326, 8, 344, 116}, {76, 383, 563, 400}, {8, 424, 72, 478},    {566, 424, 632, 478}};
// The analyzer's bar of the seconds counted.
const std::vector<Rect> analyzer_areas = {{229, 397, 420, 401}};
// The exit screen's line that runs through the colours while it waits.
const std::vector<Rect> exit_areas = {{150, 125, 500, 175}};

struct Shot {
    const char* name;
    const std::vector<Rect>* masked;
};

// The key script, in the runner's words; each shot in it is one of `shots`, in order. The
// waits let the practice loop's idle step run on the runner too (it shows the lock keys).
const char script[] =
    "shot start\n"
    "Esc wait 1 shot practice\n"
    "\"aaa sss dxd\" Ctrl+C wait 1 shot thai-wrong\n"
    "\"d fff\" wait 1 shot thai-line\n"
    "F4 shot selection Esc\n"
    "F2 shot progress Esc\n"
    "F5 shot analyzer Esc\n"
    "F7 shot settings Tab Down shot settings-layout Enter wait 1 shot settings-saved\n"
    "Esc shot quit-dialog Left Enter wait 3 shot exit Space\n";
const Shot shots[] = {
    {"start", &clock_areas},          {"practice", &clock_areas},    {"thai-wrong", &clock_areas},
    {"thai-line", &clock_areas},      {"selection", nullptr},        {"progress", nullptr},
    {"analyzer", &analyzer_areas},    {"settings", nullptr},         {"settings-layout", nullptr},
    {"settings-saved", &clock_areas}, {"quit-dialog", &clock_areas}, {"exit", &exit_areas}};
constexpr int shot_count = sizeof shots / sizeof shots[0];

// Drive C: of a test: the delivered data and TAKORIN.EXE.
fs::path drive_c(const fs::path& dir) {
    const fs::path c = dir / "c";
    fs::create_directory(c);
    for (const auto& entry : fs::directory_iterator(TAKORIN_DATA))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), c / entry.path().filename());
    fs::copy_file(TAKORIN_EXE, c / "TAKORIN.EXE");
    return c;
}

// The runner's key names as X key names for xdotool.
std::string x_key(const std::string& token) {
    static const std::pair<const char*, const char*> names[] = {
        {"Esc", "Escape"},          {"Enter", "Return"}, {"Space", "space"},
        {"Backspace", "BackSpace"}, {"Ins", "Insert"},   {"Del", "Delete"},
        {"PgUp", "Prior"},          {"PgDn", "Next"},    {"`", "grave"}};
    for (const auto& [from, to] : names)
        if (token == from) return to;
    if (token.rfind("Ctrl+", 0) == 0 && token.size() == 6)
        return "ctrl+" + std::string(1, static_cast<char>(std::tolower(token[5])));
    return token;
}

// Colour numbers of a dump: plane p's bit of each pixel is bit p of its colour.
std::vector<unsigned char> colours_of_planes(const std::string& dump) {
    std::vector<unsigned char> out(640 * 480, 0);
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < 640 * 480; ++i)
            if (static_cast<unsigned char>(dump[p * 38400 + i / 8]) & (0x80 >> (i % 8)))
                out[i] = static_cast<unsigned char>(out[i] | 1 << p);
    return out;
}

bool masked(const std::vector<Rect>* areas, int x, int y) {
    if (!areas) return false;
    for (const Rect& r : *areas)
        if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom) return true;
    return false;
}

struct Compared {
    int differ = -1, first_x = -1, first_y = -1;
    unsigned memory = 0;
};

// A dump against the runner's shot, pixels in the masked areas apart.
Compared compare(const std::string& dump, const fs::path& png, const std::vector<Rect>* areas) {
    Compared r;
    const std::vector<unsigned char> want = runner::screenshot(png);
    if (want.size() != 640u * 480 || dump.size() < 4u * 38400) return r;
    const std::vector<unsigned char> dos = colours_of_planes(dump);
    r.differ = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (!masked(areas, x, y) && dos[y * 640 + x] != want[y * 640 + x] && r.differ++ == 0) {
                r.first_x = x;
                r.first_y = y;
            }
    return r;
}

unsigned word_at(const std::string& s, size_t at) {
    return static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8;
}

// A virtual X server that answers on the display it wrote (its number, or "" when none
// would). Several started at once have been seen to name a display that then refused
// DOSBox ("Couldn't open X11 display"): a server whose display does not answer within a
// hang guard is ended and another started, at most three in all.
std::string start_xvfb(const fs::path& dir, Child& xvfb) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (xvfb.running()) {
            kill(xvfb.pid, SIGKILL);
            while (xvfb.running()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        xvfb.pid = -1;
        xvfb.status = -1;
        int pipe_fds[2];
        if (pipe(pipe_fds) != 0) return "";
        xvfb.pid =
            spawn({XVFB, "-displayfd", "3", "-screen", "0", "800x600x24", "-nolisten", "tcp"},
                  dir / "xvfb.log", pipe_fds[1]);
        close(pipe_fds[1]);
        std::string display;
        char ch;
        while (read(pipe_fds[0], &ch, 1) == 1 && ch != '\n') display += ch;
        close(pipe_fds[0]);
        if (display.empty()) continue;
        const std::string ask =
            "DISPLAY=:" + display + " " + XDOTOOL + " getdisplaygeometry >/dev/null 2>&1";
        if (wait_for(30, [&] { return runner::shell(ask).status == 0 || !xvfb.running(); }) &&
            xvfb.running())
            return display;
    }
    return "";
}

TEST(TakorinInDosbox, ShowsTheRunnersPicturesAndLeavesItsSettingsFile) {
    const fs::path dir = test_temp::fresh_dir("dosbox");
    const fs::path c = drive_c(dir);
    fs::copy_file(PLANES_COM, c / "PLANES.COM");
    const auto exe_size = fs::file_size(c / "TAKORIN.EXE");

    // The runner's pictures of the same script.
    const fs::path sim_dir = runner::staged_dir("dos-sim");
    const runner::Result sim =
        runner::sim(sim_dir, script, "--shots '" + sim_dir.string() + "' --limit 30");
    ASSERT_EQ(sim.status, 0) << sim.out;

    // A virtual X server, its display number written by itself.
    Child xvfb;
    const std::string display = start_xvfb(dir, xvfb);
    ASSERT_FALSE(display.empty()) << test_temp::read_file(dir / "xvfb.log");
    setenv("DISPLAY", (":" + display).c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_VIDEODRIVER");
    setenv("HOME", dir.c_str(), 1); // DOSBox's own settings folder

    std::ofstream(dir / "dosbox.conf") << dosbox::config("svga_s3", 60000);
    Child dosbox;
    dosbox.pid = spawn({DOSBOX,
                        "-conf",
                        (dir / "dosbox.conf").string(),
                        "-c",
                        "mount c " + c.string(),
                        "-c",
                        "c:",
                        "-c",
                        "PLANES",
                        "-c",
                        "PLANES M",
                        "-c",
                        "TAKORIN",
                        "-c",
                        "IF NOT ERRORLEVEL 1 ECHO zero > ZERO.TXT",
                        "-c",
                        "PLANES M",
                        "-c",
                        "ECHO done > DONE.TXT",
                        "-c",
                        "exit"},
                       dir / "dosbox.log");
    std::string window;
    // A hang guard only: on a machine whose every core is busy DOSBox can take a minute to map.
    // DOSBox that ended (it could not open the display) is not waited for.
    wait_for(120, [&] {
        window = runner::shell(std::string(XDOTOOL) +
                               " search --onlyvisible --class dosbox 2>/dev/null | head -1")
                     .out;
        return !window.empty() || !dosbox.running();
    });
    ASSERT_FALSE(window.empty()) << "no DOSBox window (DOSBox " << dosbox::ended(dosbox) << ")\n"
                                 << test_temp::read_file(dir / "dosbox.log")
                                 << test_temp::read_file(dir / "xvfb.log");
    while (!window.empty() && window.back() == '\n') window.pop_back();
    runner::shell(std::string(XDOTOOL) + " windowfocus --sync " + window);
    // Keys typed at DOS's prompt would be lost: they wait until the program asks for one.
    ASSERT_TRUE(wait_for(60, [&] { return fs::exists(c / "GRAPHICS.ON"); }))
        << "TAKORIN did not start\n"
        << test_temp::read_file(dir / "dosbox.log");

    // The script's keys, typed; at each shot F12 and the wait for the dump, compared with the
    // runner's shot. The program may poll the keyboard while it still draws (the exit
    // sequence does), so a dump that differs is asked for again a few times, a second apart.
    // PLANES numbers the dumps it makes; one it skips (DOS busy at that poll) takes the F12
    // all the same, so an F12 with no dump after a few seconds is pressed again (soon: the
    // lesson selection moves on by itself after five), and the next dump's name is the
    // first one not yet on the disk (a late one counts too).
    int dumps = 0;
    unsigned most = 0;
    auto dump_once = [&](Compared& compared, const Shot& shot) {
        fs::path path;
        auto next_name = [&] {
            for (;; ++dumps) {
                char name[16];
                std::snprintf(name, sizeof name, "SHOT%02d.PLN", dumps);
                path = c / name;
                if (!fs::exists(path)) return;
            }
        };
        bool made = false;
        for (int press = 0; press < 15 && !made && dosbox.running(); ++press) { // a hang guard
            next_name();
            runner::shell(std::string(XDOTOOL) + " key F12");
            made = wait_for(4, [&] {
                std::error_code e;
                return fs::file_size(path, e) == 4 * 38400 + 2;
            });
            if (press > 0 && made)
                std::printf("%s: its dump after %d presses of F12\n", shot.name, press + 1);
        }
        if (!made) return false;
        const std::string dump = test_temp::read_file(path);
        compared = compare(dump, sim_dir / (std::string(shot.name) + ".png"), shot.masked);
        compared.memory = word_at(dump, 4 * 38400) * 16u;
        return true;
    };
    std::istringstream tokens(script);
    std::string token;
    int shot = 0;
    while (tokens >> token) {
        if (token == "shot") {
            tokens >> token;
            ASSERT_LT(shot, shot_count);
            ASSERT_EQ(token, shots[shot].name);
            Compared compared;
            for (int attempt = 0; attempt < 6; ++attempt) {
                if (attempt) std::this_thread::sleep_for(std::chrono::seconds(1));
                ASSERT_TRUE(dump_once(compared, shots[shot]))
                    << "no dump for " << token << " (DOSBox " << dosbox::ended(dosbox) << ")\n"
                    << test_temp::read_file(dir / "dosbox.log");
                if (compared.differ == 0) break;
            }
            EXPECT_EQ(compared.differ, 0) << token << ": pixels differ, the first at ("
                                          << compared.first_x << ", " << compared.first_y << ")";
            most = std::max(most, compared.memory);
            std::printf("%-15s TAKORIN.EXE holds %u bytes of DOS memory\n", token.c_str(),
                        compared.memory);
            ++shot;
        } else if (token == "wait") {
            tokens >> token;
            std::this_thread::sleep_for(std::chrono::duration<double>(std::stod(token)));
        } else if (token.front() == '"') {
            std::string text = token;
            while (text.size() < 2 || text.back() != '"') {
                std::string more;
                tokens >> more;
                text += " " + more;
            }
            runner::shell(std::string(XDOTOOL) + " type --delay 120 '" +
                          text.substr(1, text.size() - 2) + "'");
        } else {
            runner::shell(std::string(XDOTOOL) + " key --delay 120 " + x_key(token));
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
    }
    ASSERT_EQ(shot, shot_count);
    ASSERT_TRUE(wait_for(60, [&] { return !dosbox.running(); }))
        << "DOSBox did not come back to its prompt\n"
        << test_temp::read_file(dir / "dosbox.log");

    // Back at the DOS prompt with status 0 and the text mode, memory all given back.
    EXPECT_EQ(test_temp::read_file(c / "ZERO.TXT"), "zero\r\n") << "exit status 0";
    EXPECT_EQ(test_temp::read_file(c / "DONE.TXT"), "done\r\n");
    const std::string modes = test_temp::read_file(c / "MODE.BIN");
    ASSERT_EQ(modes.size(), 6u);
    EXPECT_EQ(modes[0], 3) << "text mode before";
    EXPECT_EQ(modes[3], 3) << "text mode after";
    EXPECT_EQ(word_at(modes, 4), word_at(modes, 1)) << "every paragraph back to DOS";
    std::printf("TAKORIN.EXE: %llu bytes; at most %u bytes of DOS memory in use\n",
                static_cast<unsigned long long>(exe_size), most);
    // DOS names the file it makes in capitals.
    fs::path settings = c / "takorin.set";
    for (const auto& entry : fs::directory_iterator(c))
        if (entry.path().filename() == "TAKORIN.SET") settings = entry.path();
    EXPECT_EQ(test_temp::read_file(settings), test_temp::read_file(sim_dir / "takorin.set"));
    EXPECT_EQ(test_temp::read_file(settings).size(), 7u);
}

// DOSBox without a window on MACHINE, running the DOS COMMANDS on drive C: until it ends.
void run_without_window(const fs::path& dir, const fs::path& c, const std::string& machine,
                        const std::vector<std::string>& commands) {
    ASSERT_TRUE(dosbox::run_without_window(DOSBOX, dir, c, machine, 60000, commands, 60))
        << "DOSBox did not end\n"
        << test_temp::read_file(dir / "dosbox.log");
}

// Without VGA (an EGA machine) the program says so on standard output and ends with 0,
// having touched no file.
TEST(TakorinInDosbox, WithoutVgaSaysSoAndEndsWithZero) {
    const fs::path dir = test_temp::fresh_dir("dosbox-ega");
    const fs::path c = drive_c(dir);
    const std::string settings = test_temp::read_file(c / "takorin.set");
    run_without_window(dir, c, "ega",
                       {"TAKORIN > OUT.TXT", "IF NOT ERRORLEVEL 1 ECHO zero > ZERO.TXT"});
    EXPECT_EQ(test_temp::read_file(c / "OUT.TXT"), "graphic not avaiable on this computer\r\n");
    EXPECT_EQ(test_temp::read_file(c / "ZERO.TXT"), "zero\r\n") << "exit status 0";
    EXPECT_EQ(test_temp::read_file(c / "takorin.set"), settings);
    EXPECT_FALSE(fs::exists(c / "takorin.log") || fs::exists(c / "TAKORIN.LOG"));
}

// With too little memory left beside it (DOSBox's LOADFIX holds 400 KB meanwhile) the program
// says so in text mode and ends with status 1 before it starts graphics or reads a file.
TEST(TakorinInDosbox, WithTooLittleMemorySaysSoAndEndsWithOne) {
    const fs::path dir = test_temp::fresh_dir("dosbox-small");
    const fs::path c = drive_c(dir);
    const std::string settings = test_temp::read_file(c / "takorin.set");
    run_without_window(
        dir, c, "svga_s3",
        {"LOADFIX -400", "TAKORIN > OUT.TXT", "IF ERRORLEVEL 1 ECHO one > ONE.TXT", "LOADFIX -F"});
    const std::string out = test_temp::read_file(c / "OUT.TXT");
    EXPECT_EQ(out.rfind("TAKORIN needs 376 KB of free memory beside itself; DOS has ", 0), 0u)
        << out;
    EXPECT_EQ(test_temp::read_file(c / "ONE.TXT"), "one\r\n") << "exit status 1";
    EXPECT_EQ(test_temp::read_file(c / "takorin.set"), settings);
}

// STEPS.KEY on drive C: for STEPS.COM, which types KEYS one at a time, each once the
// program asks for a key with none waiting.
void type_keys(const fs::path& c, std::vector<unsigned> keys) {
    fs::copy_file(STEPS_COM, c / "STEPS.COM", fs::copy_options::overwrite_existing);
    keys.push_back(0);
    std::ofstream out(c / "STEPS.KEY", std::ios::binary);
    for (unsigned k : keys) out.put(static_cast<char>(k & 0xFF)).put(static_cast<char>(k >> 8));
}

// Esc (the help away), a key, Ctrl+Z (the way out at once), and a key for the last screen.
const std::vector<unsigned> one_key_and_out = {0x011B, 0x1E61, 0x2C1A, 0x3920};

// The record's times carry the offset that DOS's TZ gives, and none where TZ does not say
// it plainly: missing, with a summer time (whether it is in force DOS does not know) or not
// of the form of a zone.
TEST(TakorinInDosbox, WritesTheRecordsTimesWithTheOffsetOfTz) {
    struct Case {
        const char* tz; // null: no TZ
        const char* offset;
    };
    const Case cases[] = {{nullptr, ""},   {"ICT-7", "+07:00"}, {"NST3:30", "-03:30"},
                          {"EST5EDT", ""}, {"GMT0", "+00:00"},  {"7", ""}};
    for (const Case& t : cases) {
        SCOPED_TRACE(t.tz ? t.tz : "no TZ");
        const fs::path dir = test_temp::fresh_dir("dosbox-tz");
        const fs::path c = drive_c(dir);
        type_keys(c, one_key_and_out);
        std::vector<std::string> commands = {"STEPS", "TAKORIN"};
        if (t.tz) commands.insert(commands.begin(), std::string("SET TZ=") + t.tz);
        run_without_window(dir, c, "svga_s3", commands);
        fs::path log = c / "takorin.log";
        for (const auto& entry : fs::directory_iterator(c))
            if (entry.path().filename() == "TAKORIN.LOG") log = entry.path();
        std::istringstream lines(test_temp::read_file(log));
        std::string header, line;
        std::getline(lines, header);
        ASSERT_TRUE(std::getline(lines, line)) << "no practice recorded";
        // The start and the end: YYYY-MM-DDTHH:MM:SS, then the offset, then a tab.
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string f; std::getline(split, f, '\t');) fields.push_back(f);
        ASSERT_GE(fields.size(), 3u) << line;
        for (int i : {1, 2}) {
            ASSERT_GE(fields[i].size(), 19u) << line;
            EXPECT_EQ(fields[i].substr(19), t.offset) << line;
        }
    }
}

// On a diskette whose last cluster is taken, the practice's line cannot go into the record
// and the lesson cannot be stored at the way out (Ctrl+Z): nothing of either is written, no
// record is left behind as a name without clusters, the settings file stays whole, and the
// program ends with status 1 once the key after its message comes. STEPS.COM types.
TEST(TakorinInDosbox, OnAFullDiskWritesNothingAndEndsWithOne) {
    const fs::path dir = test_temp::fresh_dir("dosbox-full");
    const fs::path c = dir / "c";
    fs::create_directory(c);
    // Then a key for each message.
    std::vector<unsigned> keys = one_key_and_out;
    keys.insert(keys.end(), {0x3920, 0x3920});
    type_keys(c, keys);
    const std::string image = (dir / "a.img").string();
    std::string files;
    for (const auto& entry : fs::directory_iterator(TAKORIN_DATA))
        if (entry.is_regular_file()) files += " '" + entry.path().string() + "'";
    ASSERT_EQ(std::system(("mformat -C -f 1440 -i '" + image + "' :: && mcopy -i '" + image + "'" +
                           files + " '" + TAKORIN_EXE + "' ::")
                              .c_str()),
              0);
    // The rest of the diskette taken by one file.
    const runner::Result free_bytes =
        runner::shell("mdir -i '" + image + "' :: | grep 'bytes free' | tr -dc 0-9");
    ASSERT_FALSE(free_bytes.out.empty());
    std::ofstream(dir / "FILL.BIN", std::ios::binary)
        << std::string(std::stoul(free_bytes.out), '\0');
    ASSERT_EQ(
        std::system(("mcopy -i '" + image + "' '" + (dir / "FILL.BIN").string() + "' ::").c_str()),
        0);
    const std::string settings = test_temp::read_file(fs::path(TAKORIN_DATA) / "takorin.set");
    run_without_window(dir, c, "svga_s3",
                       {"imgmount a " + image + " -t floppy", "STEPS", "a:", "TAKORIN",
                        "IF ERRORLEVEL 1 ECHO one > C:\\ONE.TXT", "c:"});
    EXPECT_EQ(test_temp::read_file(c / "ONE.TXT"), "one\r\n") << "exit status 1";
    const runner::Result listing = runner::shell("mdir -i '" + image + "' ::");
    EXPECT_EQ(listing.out.find("LOG"), std::string::npos) << listing.out;
    EXPECT_EQ(listing.out.find("TMP"), std::string::npos) << listing.out;
    EXPECT_EQ(runner::shell("mtype -i '" + image + "' ::takorin.set").out, settings);
}

} // namespace

// A failure's message and its cause show in the program's own window only: the BIOS draws
// nothing of them over the picture (they go to standard output too, for a file it is
// redirected to). STEPS.COM types, PLANES.COM above it dumps the screen when F12 comes: the
// dump equals the runner's shot of the same keys. The record's message goes away by itself
// while nothing asks for a key, so its dump is the practice screen it leaves behind.
TEST(TakorinInDosbox, ShowsItsMessagesOnlyInTheirWindow) {
    constexpr unsigned f12 = 0x8600, space = 0x3920, esc = 0x011B, ctrl_z = 0x2C1A, a = 0x1E61,
                       f8 = 0x4200;
    struct Case {
        const char* name;
        const char* missing;        // a delivered file left out
        const char* read_only;      // a file with the read-only attribute
        const char* script;         // the runner's keys, one shot among them
        std::vector<unsigned> keys; // the same for STEPS.COM, F12 at the shot
        const std::vector<Rect>* masked;
        int status;
    };
    const Case cases[] = {
        {"a missing lesson",
         "01trthai.txt",
         nullptr,
         "shot shot Space Esc Ctrl+Z wait 3 Space",
         {f12, space, esc, ctrl_z, space},
         nullptr,
         0},
        {"a read-only takorin.set",
         nullptr,
         "takorin.set",
         "Esc Ctrl+Z shot shot Space",
         {esc, ctrl_z, f12, space},
         nullptr,
         1},
        {"a record that cannot be written",
         nullptr,
         "takorin.log",
         "Esc \"a\" F8 shot shot Ctrl+Z wait 3 Space",
         {esc, a, f8, f12, ctrl_z, space},
         &clock_areas,
         0},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        const fs::path dir = test_temp::fresh_dir("dosbox-message");
        // The runner's files, then its picture.
        const fs::path sim_dir = runner::staged_dir("dos-message-sim");
        if (t.missing) fs::remove(sim_dir / t.missing);
        std::string args = "--shots '" + sim_dir.string() + "' --limit 30";
        if (t.read_only) {
            std::ofstream(sim_dir / t.read_only, std::ios::app).close();
            args += std::string(" --readonly ") + t.read_only;
        }

        // The same files for DOS, on a diskette where one is read-only: DOSBox gives DOS's
        // read-only attribute only on a disk image.
        const fs::path c = dir / "c";
        fs::create_directory(c);
        fs::copy_file(PLANES_COM, c / "PLANES.COM");
        type_keys(c, t.keys);
        std::vector<std::string> commands = {"STEPS", "PLANES"};
        std::string files = " '" + std::string(TAKORIN_EXE) + "'";
        for (const auto& entry : fs::directory_iterator(sim_dir))
            if (entry.is_regular_file() && entry.path().extension() != ".png") {
                if (!t.read_only) fs::copy_file(entry.path(), c / entry.path().filename());
                files += " '" + entry.path().string() + "'";
            }
        if (t.read_only) {
            const std::string image = (dir / "a.img").string();
            const std::string make = "mformat -C -f 1440 -i '" + image + "' :: && mcopy -i '" +
                                     image + "'" + files + " :: && mattrib -i '" + image +
                                     "' +r ::" + t.read_only;
            ASSERT_EQ(std::system(make.c_str()), 0) << make;
            commands.insert(commands.begin(), "imgmount a " + image + " -t floppy");
            commands.insert(commands.end(),
                            {"a:", "TAKORIN", "IF ERRORLEVEL 1 ECHO one > C:\\ONE.TXT", "c:"});
        } else {
            fs::copy_file(TAKORIN_EXE, c / "TAKORIN.EXE");
            commands.insert(commands.end(), {"TAKORIN", "IF ERRORLEVEL 1 ECHO one > ONE.TXT"});
        }
        const runner::Result sim = runner::sim(sim_dir, t.script, args);
        ASSERT_EQ(sim.status, t.status) << sim.out;
        run_without_window(dir, c, "svga_s3", commands);
        // DOSBox makes the file of the redirection whatever the condition.
        EXPECT_EQ(test_temp::read_file(c / "ONE.TXT") == "one\r\n", t.status == 1)
            << "exit status " << t.status;
        const std::string dump = test_temp::read_file(c / "SHOT00.PLN");
        ASSERT_EQ(dump.size(), 4u * 38400 + 2) << "no dump";
        const Compared compared = compare(dump, sim_dir / "shot.png", t.masked);
        EXPECT_EQ(compared.differ, 0) << "pixels differ, the first at (" << compared.first_x << ", "
                                      << compared.first_y << ")";
    }
}
