// The two executables as a user runs them: park on the host terminal and park-sim.
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct Ran {
    int status;
    std::string out;
};

// Runs the command through the shell and collects its standard output until end of file; standard
// error is dropped, so expected texts hold only what goes to standard output. A status of -1 means
// the pipe could not be opened or the command did not exit normally, which no expected status
// equals.
Ran run(const std::string& command) {
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return {-1, ""};
    std::string out;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    const int w = pclose(pipe);
    return {WIFEXITED(w) ? WEXITSTATUS(w) : -1, out};
}

std::string rep(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(HostPark, ShowsBannerRunningBoxAndErrorThenReturnsZero) {
    const Ran r = run(PARK_EXE);
    EXPECT_EQ(r.status, 0);
    const std::string clear = "\x1b[0;97;44m\x1b[2J"; // white on blue, whole screen
    const size_t at_clear = r.out.find(clear);
    const size_t at_banner = r.out.find("╔" + rep("═", 77) + "╗\n");
    const size_t at_title = r.out.find("║                IBM PC/XT/AT FIXED DISK HEAD PARKING");
    // Only the lower border is matched together with its 34-column indent, because the row break
    // before it anchors the match.
    const size_t at_box = r.out.find("║RUNNING║\n" + std::string(34, ' ') + "╚═══════╝");
    const size_t at_error =
        r.out.find("\n<<< ERROR >>>  No fixed disks present. Program aborted...\n");
    ASSERT_NE(at_clear, std::string::npos) << r.out;
    ASSERT_NE(at_banner, std::string::npos) << r.out;
    ASSERT_NE(at_title, std::string::npos) << r.out;
    ASSERT_NE(at_box, std::string::npos) << r.out;
    ASSERT_NE(at_error, std::string::npos) << r.out;
    EXPECT_LT(at_clear, at_banner);
    EXPECT_LT(at_box, at_error);
    EXPECT_NE(r.out.find("\x1b[?25l"), std::string::npos) << "row 26 hides the cursor";
    EXPECT_EQ(r.out.find('\a'), std::string::npos) << "no bell without a park";
    // The two closing sequences are 4 and 6 bytes, hence the last 10. The assertions above have
    // already shown that the output is longer than that, so the subtraction cannot wrap.
    EXPECT_EQ(r.out.substr(r.out.size() - 10), "\x1b[0m\x1b[?25h") << "terminal given back";
}

// In the cases below, status 3 goes with a run that parks and rings the bell, 0 with a run that
// finds no disk, and 2 with rejected arguments, which leave standard output empty.
struct SimCase {
    std::string args;
    int status;
    std::string out;
};

void PrintTo(const SimCase& c, std::ostream* os) {
    *os << "park-sim " << c.args;
}

class ParkSim : public testing::TestWithParam<SimCase> {};

TEST_P(ParkSim, CallsAndStatus) {
    const SimCase& c = GetParam();
    const Ran r = run(std::string(PARK_SIM_EXE) + " " + c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
}

// Cylinder 700 is 0x2BC: BC in CH, and 2 shifted into bits 6-7 plus sector 1 gives 81 in CL.
const std::string head2 = "reset 80\nparams 80 -> 2\nseek 80 cyl 700 ch BC cl 81\n";

// The options work in either order, and a disk without a landing zone of its own gets 615. More
// zones than disks are refused: "--landing 1,2" fails because the default is a single disk.
INSTANTIATE_TEST_SUITE_P(
    Options, ParkSim,
    testing::Values(
        SimCase{"", 3, "reset 80\nparams 80 -> 1\nseek 80 cyl 615 ch 67 cl 81\nbell\n"},
        SimCase{"--disks 0", 0, "reset 80\nparams 80 -> 0\n"},
        SimCase{"--disks 2 --landing 700,1023", 3, head2 + "seek 81 cyl 1023 ch FF cl C1\nbell\n"},
        SimCase{"--landing 700,615 --disks 2", 3, head2 + "seek 81 cyl 615 ch 67 cl 81\nbell\n"},
        SimCase{"--disks 2 --landing 700", 3, head2 + "seek 81 cyl 615 ch 67 cl 81\nbell\n"},
        SimCase{"--disks", 2, ""}, SimCase{"--disks 256", 2, ""}, SimCase{"--disks -1", 2, ""},
        SimCase{"--landing 1,,2 --disks 3", 2, ""}, SimCase{"--landing 65536", 2, ""},
        SimCase{"--landing 1,2", 2, ""}, SimCase{"--screen", 2, ""}, SimCase{"--park", 2, ""}),
    [](const testing::TestParamInfo<SimCase>& p) {
        // "--landing 1,,2 --disks 3" is landing_1__2_disks_3; a minus sign is "minus".
        std::string name;
        // GoogleTest accepts only letters, digits and underscores in a parameter name, and the
        // names must be unique within the suite.
        for (size_t i = 0; i < p.param.args.size(); ++i) {
            const char ch = p.param.args[i];
            if (std::isalnum(static_cast<unsigned char>(ch))) {
                name += ch;
            } else if (ch == '-' && p.param.args.compare(i, 2, "--") == 0) {
                // Steps over the second dash; the loop's own increment then moves on to the first
                // letter.
                ++i; // an option's name without its dashes
            } else if (ch == '-') {
                name += "minus";
            } else {
                name += '_';
            }
        }
        // An empty name would be rejected, and the case without arguments produces one.
        return name.empty() ? std::string("no_arguments") : name;
    });

TEST(ParkSimScreen, WritesTheFinalScreenAs25TrimmedLines) {
    const std::string file = (test_temp::fresh_dir("park-screen") / "screen.txt").string();
    ASSERT_EQ(run(std::string(PARK_SIM_EXE) + " --disks 2 --screen " + file).status, 3);
    std::string expected = "╔" + rep("═", 77) + "╗\n";
    const std::string all = test_temp::read_file(file);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    ASSERT_EQ(all.rfind(expected, 0), 0u) << all;
    // The five line ends are the empty rows 5 to 9 between the banner and the box, which starts at
    // row 10.
    EXPECT_NE(all.find("\n\n\n\n\n" + std::string(34, ' ') + "╔═══════╗\n" + std::string(34, ' ') +
                       "║  OFF  ║\n"),
              std::string::npos)
        << all;
    size_t lines = 0;
    for (char ch : all) lines += ch == '\n';
    EXPECT_EQ(lines, 25u);
    EXPECT_EQ(all.find(" \n"), std::string::npos) << "trailing blanks are trimmed";
}

TEST(ParkSimScreen, FullStandardOutputEndsWithTwo) {
    for (const char* args : {"", " --screen -"}) {
        // The order of the redirections matters: standard error is first pointed at the pipe, then
        // standard output alone moves to /dev/full, where writes fail for lack of space. Swapped,
        // the message would be lost as well. The helper above cannot serve here because it
        // discards standard error.
        const std::string command = std::string(PARK_SIM_EXE) + args + " 2>&1 >/dev/full";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string said;
        char buffer[512];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) said.append(buffer, n);
        const int w = pclose(pipe);
        EXPECT_EQ(WIFEXITED(w) ? WEXITSTATUS(w) : -1, 2) << args;
        EXPECT_EQ(said, "park-sim: cannot write the standard output\n") << args;
    }
}

} // namespace
