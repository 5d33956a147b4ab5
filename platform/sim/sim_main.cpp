// takorin-sim: runs the program on the simulated PC.
#include "platform/host_options.h"
#include "platform/host_start.h"
#include "platform/program.h"
#include "platform/sim/script.h"
#include "platform/sim/sim.h"
#include "platform/stdout_status.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <unistd.h>

namespace {

const char usage[] =
    "usage: takorin-sim [--dir DIR] [--keys FILE|-] [--shots DIR] [--final FILE.png]\n"
    "                   [--start \"YYYY-MM-DD HH:MM:SS\"] [--limit SECONDS]\n"
    "                   [--sound-log FILE] [--no-vga] [--fail-alloc N] [--readonly NAME]...\n"
    "                   [--keyboard-strip]\n"
    "       takorin-sim --help | --version\n";

// Does not return, so callers go on without checking the value they have just refused.
[[noreturn]] void bad(const std::string& message) {
    std::fprintf(stderr, "takorin-sim: %s\n%s", message.c_str(), usage);
    std::exit(2);
}

bool parse_start(const std::string& s, int64_t& ms) {
    std::tm tm{};
    int year, month, day, hour, minute, second;
    // Catches anything after the seconds: a seventh conversion makes the count 7, so only exactly
    // six fields pass.
    char tail;
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour, &minute,
                    &second, &tail) != 6)
        return false;
    if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 ||
        minute > 59 || second > 59)
        return false;
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // Read as UTC, which is what the virtual clock keeps. An impossible day is carried into the
    // next month, so 2001-02-30 comes back as March 2 and the day no longer matches.
    const std::time_t t = timegm(&tm);
    std::tm check{};
    gmtime_r(&t, &check);
    if (check.tm_mday != day) return false; // 2001-02-30 and the like
    ms = static_cast<int64_t>(t) * 1000;
    return true;
}

bool parse_unsigned(const std::string& s, unsigned long& v) {
    // Nine digits at most, so the value fits 32 bits. The digit check keeps out the signs and
    // blanks that strtoul would accept; V is untouched on failure.
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    v = std::strtoul(s.c_str(), nullptr, 10);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    host_process_setup();
    // Must come before the options, which are stored straight into the machine that this replaces.
    sim::reset();
    std::string dir = ".", keys, sound_log;
    for (OptionReader args{argc, argv, bad}; args.next();) {
        const std::string& opt = args.option;
        const auto value = [&] { return args.value(); };
        if (opt == "--dir") {
            dir = value();
        } else if (opt == "--keys") {
            keys = value();
        } else if (opt == "--shots") {
            sim::machine.shots_dir = value();
        } else if (opt == "--final") {
            sim::machine.final_png = value();
        } else if (opt == "--start") {
            const std::string s = value();
            if (!parse_start(s, sim::machine.start_ms)) bad("unusable --start " + s);
            // The clock starts together with the start time, so that elapsed time begins at 0.
            sim::machine.now_ms = sim::machine.start_ms;
        } else if (opt == "--limit") {
            const std::string s = value();
            char* end = nullptr;
            const double v = std::strtod(s.c_str(), &end);
            // Written as !(v >= 0) so that NaN is refused along with negative numbers. Fractions
            // are allowed: 1.5 becomes 1500 ms.
            if (s.empty() || *end || !(v >= 0) || v > 1e7) bad("unusable --limit " + s);
            sim::machine.limit_ms = static_cast<int64_t>(v * 1000.0);
        } else if (opt == "--sound-log") {
            sound_log = value();
        } else if (opt == "--keyboard-strip") {
            sim::machine.keyboard_strip = true;
        } else if (opt == "--no-vga") {
            sim::machine.has_vga = false;
        } else if (opt == "--fail-alloc") {
            unsigned long n = 0;
            const std::string s = value();
            // 0 is refused because it is the value the machine holds when the option is not given.
            if (!parse_unsigned(s, n) || n == 0) bad("unusable --fail-alloc " + s);
            sim::machine.fail_alloc = static_cast<unsigned>(n);
        } else if (opt == "--readonly") {
            const std::string name = value();
            if (name.empty() || name.find('/') != std::string::npos)
                bad("unusable --readonly " + name);
            sim::machine.readonly.insert(name);
        } else if (opt == "--help" || opt == "-h") {
            std::fputs(usage, stdout);
            return stdout_status(0, "takorin-sim");
        } else if (opt == "--version") {
            std::puts("takorin-sim " TAKORIN_VERSION);
            return stdout_status(0, "takorin-sim");
        } else {
            bad("unknown option " + opt);
        }
    }

    std::string script, error;
    // Read before the change of directory below, so a relative script path also counts from where
    // the runner was started.
    if (!keys.empty() && !sim::read_script(keys, script, error)) bad(error);
    if (!sim::load_script(script, error)) bad(error);

    // Output paths are taken relative to where the runner was started, not DIR.
    auto absolute = [](std::string& path) {
        // An empty path stays empty: for the final picture and the sound log it means that none is
        // wanted. Started in /work, "shots" becomes "/work/shots".
        if (path.empty() || path[0] == '/') return;
        char cwd[4096];
        if (getcwd(cwd, sizeof cwd)) path = std::string(cwd) + "/" + path;
    };
    absolute(sim::machine.shots_dir);
    absolute(sim::machine.final_png);
    absolute(sound_log);
    if (!sound_log.empty()) {
        // Opened before the program starts, so a log that cannot be created ends the run at once
        // with status 2.
        sim::machine.sound_log = std::fopen(sound_log.c_str(), "w");
        if (!sim::machine.sound_log) bad("cannot write " + sound_log);
    }
    // Comes after the paths are made absolute and the log is opened; from here relative names are
    // looked up in DIR.
    if (chdir(dir.c_str()) != 0) bad("cannot enter --dir " + dir + ": " + std::strerror(errno));

    // Reached to the end only when the program returns. If it ends through backend::terminate,
    // end_run calls finish itself and exits, so the final picture and log are handled once either
    // way.
    return sim::finish(takorin_main());
}
