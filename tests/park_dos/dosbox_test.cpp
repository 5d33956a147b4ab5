// PARK.COM run in DOSBox, headless: with no fixed disk it prints its error and returns
// to DOS; with fixed disks it seeks them to their landing zones, shows the off box with
// its bell and halts, so that DOSBox runs no further command. INTLOG.COM, resident
// before PARK, logs the BIOS calls and the console output into C:\INT.LOG.
#include "../support/dosbox.h"
#include "../support/temp_dir.h"
#include "park/texts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test_temp::read_file;

// One DOSBox with the test folder's c/ as drive C: and COMMANDS typed at its prompt.
// It is killed when the test is done with it.
struct Dosbox {
    dosbox::Child child;

    Dosbox(const fs::path& dir, const std::vector<std::string>& commands) {
        dosbox::start_without_window(child, DOSBOX, dir, dir / "c",
                                     dosbox::config("svga_s3", 20000), commands);
    }
    bool running() { return child.running(); }
    // Waits until DOSBox has ended or DONE() holds, for at most SECONDS.
    template <class Done> bool wait(double seconds, Done done) {
        return dosbox::wait_for(seconds, [&] { return !running() || done(); });
    }
};

std::string rep(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

std::string dos_lines(const std::string& s) {
    std::string out;
    for (char c : s) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// What park writes to DOS standard output, as the bytes in code page 437.
const std::string pad(34, ' ');
const std::string blocks = pad + "\xBA" + rep("\xDB", 7) + "\xBA\r\n";
const std::string box_top = pad + "\xC9" + rep("\xCD", 7) + "\xBB\r\n";
const std::string box_blank = pad + "\xBA       \xBA\r\n";
const std::string box_bottom = pad + "\xC8" + rep("\xCD", 7) + "\xBC";

std::string banner_and_running_box() {
    return "\xC9" + rep("\xCD", 77) + "\xBB\r\n" + "\xBA" + std::string(16, ' ') +
           "IBM PC/XT/AT FIXED DISK HEAD PARKING UTILITY" + std::string(17, ' ') + "\xBA\r\n" +
           "\xBA" + std::string(77, ' ') + "\xBA\r\n" + dos_lines(banner_credit) + "\xC8" +
           rep("\xCD", 77) + "\xBC\r\n" + rep("\r\n", 5) + box_top + blocks + blocks + blocks +
           box_blank + pad + "\xBARUNNING\xBA\r\n" + box_bottom;
}

std::string off_box() {
    return box_top + pad + "\xBA  OFF  \xBA\r\n" + box_blank + blocks + blocks + blocks +
           box_bottom + "\a";
}

// PARK.COM on drive C: (the test's folder) or on a diskette image made with mtools in A:.
class ParkInDosboxWithoutFixedDisk : public testing::TestWithParam<bool> {};

TEST_P(ParkInDosboxWithoutFixedDisk, ErrorAndExit0) {
    const bool diskette = GetParam();
    const fs::path dir = test_temp::fresh_dir(diskette ? "no-disk-diskette" : "no-disk-drive-c");
    fs::create_directory(dir / "c");
    std::vector<std::string> commands;
    if (diskette) {
        const std::string image = (dir / "park.img").string();
        ASSERT_EQ(std::system(("mformat -C -f 1440 -v PARK -i " + image + " :: && mcopy -i " +
                               image + " " PARK_COM " :: >/dev/null 2>&1")
                                  .c_str()),
                  0);
        commands = {"imgmount a " + image + " -t floppy", "A:"};
    } else {
        fs::copy_file(PARK_COM, dir / "c" / "PARK.COM");
    }
    // DOSBox opens the file of a redirection even when IF finds its condition false.
    commands.insert(commands.end(),
                    {"PARK > C:\\OUT.TXT", "IF NOT ERRORLEVEL 1 ECHO zero > C:\\ZERO.TXT",
                     "IF ERRORLEVEL 1 ECHO not zero > C:\\NONZERO.TXT"});
    Dosbox dosbox(dir, commands);
    ASSERT_TRUE(dosbox.wait(60, [] { return false; })) << "DOSBox did not come back";
    EXPECT_TRUE(WIFEXITED(dosbox.child.status) && WEXITSTATUS(dosbox.child.status) == 0)
        << read_file(dir / "dosbox.log");

    const std::string credit = banner_credit;
    ASSERT_EQ(credit.size(), 80u);
    EXPECT_EQ(credit.front(), '\xBA');
    EXPECT_EQ(credit.substr(78), "\xBA\n");
    EXPECT_EQ(read_file(dir / "c" / "OUT.TXT"),
              banner_and_running_box() +
                  "\r\n<<< ERROR >>>  No fixed disks present. Program aborted...\r\n");
    EXPECT_EQ(read_file(dir / "c" / "ZERO.TXT"), "zero\r\n") << "exit status 0";
    EXPECT_EQ(read_file(dir / "c" / "NONZERO.TXT"), "");
}

INSTANTIATE_TEST_SUITE_P(From, ParkInDosboxWithoutFixedDisk, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p) {
                             return std::string(p.param ? "diskette" : "folder");
                         });

// INT.LOG as one line per call, consecutive writes joined into one "write" line.
std::vector<std::string> log_lines(const std::string& log) {
    auto word = [&](size_t at) {
        return static_cast<unsigned>(static_cast<uint8_t>(log[at]) |
                                     static_cast<uint8_t>(log[at + 1]) << 8);
    };
    std::vector<std::string> lines;
    char s[96];
    for (size_t i = 0; i < log.size();) {
        const char type = log[i];
        const size_t length = type == 'V' ? 9 : type == 'D' ? 15 : type == 'W' ? 3 : 0;
        if (length == 0 || i + length > log.size()) {
            lines.push_back("bad record at " + std::to_string(i));
            break;
        }
        const unsigned ax = word(i + 1), cx = word(i + 5), dx = word(i + 7);
        if (type == 'V' && ax >> 8 == 0x02) {
            std::snprintf(s, sizeof s, "cursor page %02X row %u col %u", word(i + 3) >> 8, dx >> 8,
                          dx & 0xFF);
        } else if (type == 'V') {
            std::snprintf(s, sizeof s, "scroll %02X lines %u attr %02X %04X-%04X", ax >> 8,
                          ax & 0xFF, word(i + 3) >> 8, cx, dx);
        } else if (type == 'D' && ax >> 8 == 0x00) {
            std::snprintf(s, sizeof s, "reset %02X", dx & 0xFF);
        } else if (type == 'D' && ax >> 8 == 0x08) {
            std::snprintf(s, sizeof s, "params %02X -> %u disks", dx & 0xFF, word(i + 11) & 0xFF);
        } else if (type == 'D' && ax >> 8 == 0x0C) {
            std::snprintf(s, sizeof s, "seek %02X ch %02X cl %02X dh %02X al %02X", dx & 0xFF,
                          cx >> 8, cx & 0xFF, dx >> 8, ax & 0xFF);
        } else if (type == 'D') {
            std::snprintf(s, sizeof s, "disk %04X", ax);
        } else {
            const size_t n = word(i + 1);
            if (i + 3 + n > log.size()) {
                lines.push_back("bad record at " + std::to_string(i));
                break;
            }
            if (lines.empty() || lines.back().rfind("write ", 0) != 0) lines.push_back("write ");
            lines.back() += log.substr(i + 3, n);
            i += 3 + n;
            continue;
        }
        lines.push_back(s);
        i += length;
    }
    return lines;
}

struct DiskCase {
    const char* name;
    std::vector<std::string> setup; // DOSBox commands before PARK
    std::vector<std::string> seeks;
};

void PrintTo(const DiskCase& c, std::ostream* os) {
    *os << c.name;
}

class ParkInDosboxWithDisks : public testing::TestWithParam<DiskCase> {};

TEST_P(ParkInDosboxWithDisks, Parks) {
    const DiskCase& c = GetParam();
    const fs::path dir = test_temp::fresh_dir(std::string("disks-") + c.name);
    fs::create_directory(dir / "c");
    fs::copy_file(PARK_COM, dir / "c" / "PARK.COM");
    fs::copy_file(INTLOG_COM, dir / "c" / "INTLOG.COM");
    std::vector<std::string> commands;
    for (std::string command : c.setup) {
        // Disk images of 17 sectors and 4 heads, empty (sparse) files of the right size.
        const size_t at = command.find("DIR/");
        if (at != std::string::npos) {
            const std::string image = command.substr(at + 4, command.find(' ', at) - at - 4);
            const unsigned long cylinders = std::stoul(command.substr(command.rfind(',') + 1));
            const fs::path path = dir / image;
            std::ofstream(path).close();
            fs::resize_file(path, 512ull * 17 * 4 * cylinders);
            command.replace(at, 3, dir.string());
        }
        commands.push_back(command);
    }
    commands.insert(commands.end(), {"PARK", "ECHO returned > DONE.TXT"});
    Dosbox dosbox(dir, commands);

    const std::vector<std::string> screen_calls = {
        "scroll 06 lines 0 attr 1F 0000-1950", "cursor page 00 row 0 col 0",
        "write " + banner_and_running_box(), "cursor page 00 row 26 col 0"};
    std::vector<std::string> expected = screen_calls;
    expected.insert(expected.end(),
                    {"reset 80", "params 80 -> " + std::to_string(c.seeks.size()) + " disks"});
    expected.insert(expected.end(), c.seeks.begin(), c.seeks.end());
    expected.insert(expected.end(), {"cursor page 00 row 10 col 0", "write " + off_box(),
                                     "cursor page 00 row 26 col 0"});

    const fs::path log = dir / "c" / "INT.LOG";
    auto complete = [&] { return log_lines(read_file(log)).size() >= expected.size(); };
    ASSERT_TRUE(dosbox.wait(60, complete)) << "no complete log after a minute";
    ASSERT_TRUE(dosbox.running()) << "DOSBox ended\n" << read_file(dir / "dosbox.log");
    // Halted: the command after PARK never runs, however long DOSBox is given.
    EXPECT_FALSE(dosbox.wait(3, [&] { return fs::exists(dir / "c" / "DONE.TXT"); }));
    EXPECT_TRUE(dosbox.running());
    EXPECT_FALSE(fs::exists(dir / "c" / "DONE.TXT"));
    EXPECT_EQ(log_lines(read_file(log)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Disks, ParkInDosboxWithDisks,
    testing::Values(
        // DOSBox's own table of its first disk gives the cylinder count as landing zone.
        DiskCase{"one_dosbox_disk",
                 {"imgmount 2 DIR/d0.img -size 512,17,4,700 -t hdd -fs none", "INTLOG"},
                 {"seek 80 ch BC cl 81 dh 00 al 01"}},
        // DOSBox's table of a second disk has no landing zone: the helper's tables give
        // zones other than the cylinder counts, 305 and 1023 (bits 8-9 into CL's 6-7).
        DiskCase{"two_own_tables",
                 {"imgmount 2 DIR/d0.img -size 512,17,4,700 -t hdd -fs none",
                  "imgmount 3 DIR/d1.img -size 512,17,4,980 -t hdd -fs none", "INTLOG /T"},
                 {"seek 80 ch 31 cl 41 dh 00 al 01", "seek 81 ch FF cl C1 dh 00 al 01"}}),
    [](const testing::TestParamInfo<DiskCase>& p) { return std::string(p.param.name); });

} // namespace
