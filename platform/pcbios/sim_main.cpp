// park-sim: runs park on the simulated AT, prints the BIOS disk calls and the bell as the
// machine saw them and writes the final text screen.
#include "platform/host_options.h"
#include "platform/pcbios/at_sim.h"
#include "platform/pcbios/program.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

const char usage[] = "usage: park-sim [--disks N] [--landing C0,C1,...] [--screen FILE.txt|-]\n";

// Exits with status 2 and never returns, so callers need no error path: parse_landing uses v right
// after the check.
[[noreturn]] void bad(const std::string& message) {
    std::fprintf(stderr, "park-sim: %s\n%s", message.c_str(), usage);
    std::exit(2);
}

// Takes one to five decimal digits, with no sign or blank. The length limit keeps strtoul from
// overflowing; 99999 still reaches the comparison with max. On a value above max, v has already
// been overwritten.
bool parse_number(const std::string& s, unsigned long max, unsigned long& v) {
    if (s.empty() || s.size() > 5) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    v = std::strtoul(s.c_str(), nullptr, 10);
    return v <= max;
}

std::vector<uint16_t> parse_landing(const std::string& list) {
    std::vector<uint16_t> zones;
    size_t start = 0;
    for (;;) {
        const size_t comma = list.find(',', start);
        // Without a further comma the count is npos - start, which substr cuts to the end of the
        // list. "615,820" gives "615" from 0, then "820" from 4; an empty item, as in "615,", is
        // refused by parse_number.
        const std::string item = list.substr(start, comma - start);
        unsigned long v;
        if (!parse_number(item, 0xFFFF, v))
            bad("--landing wants cylinders 0-65535 separated by commas, not \"" + list + "\"");
        zones.push_back(static_cast<uint16_t>(v));
        if (comma == std::string::npos) return zones;
        start = comma + 1;
    }
}

} // namespace

int main(int argc, char** argv) {
    unsigned long disks = 1;
    std::vector<uint16_t> landing;
    std::string screen_file;
    for (OptionReader args{argc, argv, bad}; args.next();) {
        const std::string& opt = args.option;
        const auto value = [&] { return args.value(); };
        if (opt == "--disks") {
            const std::string v = value();
            // 255 is the most that the machine's 8-bit fixed_disks holds.
            if (!parse_number(v, 255, disks)) bad("--disks wants 0-255, not \"" + v + "\"");
        } else if (opt == "--landing") {
            landing = parse_landing(value());
        } else if (opt == "--screen") {
            screen_file = value();
            if (screen_file.empty()) bad("--screen needs a file name");
        } else if (opt == "--help" || opt == "-h") {
            std::fputs(usage, stdout);
            return 0;
        } else {
            bad("unknown option \"" + opt + "\"");
        }
    }
    // Checked after the loop because --disks may follow --landing. Fewer zones than disks are
    // fine: the rest get default_landing.
    if (landing.size() > disks)
        bad(std::to_string(landing.size()) + " landing zones for " + std::to_string(disks) +
            " disks");

    atsim::power_on(static_cast<unsigned>(disks), landing);
    const atsim::RunEnd end = atsim::run(park_main);

    // The log goes out before the screen, so with "--screen -" it comes first on the same stream.
    for (const std::string& line : atsim::machine.log) std::cout << line << '\n';
    std::cout.flush();
    if (!std::cout) {
        std::fprintf(stderr, "park-sim: cannot write the standard output\n");
        return 2;
    }
    if (!screen_file.empty()) {
        std::ofstream file;
        const bool to_stdout = screen_file == "-";
        if (!to_stdout) file.open(screen_file, std::ios::binary);
        std::ostream& out = to_stdout ? std::cout : file;
        for (const std::string& line : atsim::screen_text()) out << line << '\n';
        out.flush();
        // A failed open leaves the stream failed and the writes do nothing, so this one test
        // covers opening, writing and flushing.
        if (!out) {
            std::fprintf(stderr, "park-sim: cannot write %s\n", screen_file.c_str());
            return 2;
        }
    }
    // A halt gives 3 whatever end.status holds.
    return end.halted ? 3 : end.status;
}
