// park on the simulated AT: the screens it leaves, the BIOS calls it makes, how it ends.
#include "screen.h"

#include <gtest/gtest.h>

namespace {

atsim::RunEnd run_park(unsigned disks, const std::vector<uint16_t>& landing) {
    atsim::power_on(disks, landing);
    park = ParkState{};
    return atsim::run(park_main);
}

// The credit line as the screen shows it: framed, 79 wide, some text in it.
std::string checked_credit(const std::vector<std::string>& screen, int row) {
    const std::string& credit = screen[row];
    EXPECT_EQ(width(credit), 79u) << credit;
    EXPECT_EQ(credit.rfind("║", 0), 0u) << credit;
    EXPECT_EQ(credit.substr(credit.size() - 3), "║") << credit;
    EXPECT_NE(credit.find_first_not_of(" ", 3), credit.size() - 3) << "empty credit line";
    return credit;
}

// Every cell white on blue, and every blank a real space: 0x00 and 0xFF look the same on
// screen but are other bytes.
void expect_all_white_on_blue() {
    for (int r = 0; r < atsim::rows; ++r)
        for (int c = 0; c < atsim::cols; ++c) {
            const atsim::Cell& cell = atsim::machine.screen[r][c];
            ASSERT_EQ(cell.attr, 0x1F) << "row " << r << " col " << c;
            ASSERT_TRUE(cell.ch != 0x00 && cell.ch != 0xFF) << "row " << r << " col " << c;
        }
}

TEST(Park, NoFixedDiskPrintsTheErrorAndReturnsToDos) {
    const atsim::RunEnd end = run_park(0, {});
    EXPECT_FALSE(end.halted);
    EXPECT_EQ(end.status, 0);
    EXPECT_TRUE(atsim::machine.interrupts);
    EXPECT_TRUE(atsim::machine.seeks.empty());
    EXPECT_EQ(atsim::machine.log, (std::vector<std::string>{"reset 80", "params 80 -> 0"}));
    EXPECT_EQ(atsim::machine.bells, 0u);

    // The error is printed with the cursor hidden below the screen: it comes out on the
    // bottom row, and its two line ends scroll the banner and the running box up two rows.
    const auto screen = atsim::screen_text();
    auto expected = park_screen(checked_credit(screen, 1), -2, 8, running_box());
    expected[23] = "<<< ERROR >>>  No fixed disks present. Program aborted...";
    EXPECT_EQ(screen, expected);
    expect_all_white_on_blue();
}

// A BIOS without the drive-parameter query leaves DL at 80h: that is no disk, not 128.
TEST(Park, FailedDiskQueryCountsNoDisk) {
    atsim::power_on(1, {});
    atsim::machine.params_query = false;
    park = ParkState{};
    const atsim::RunEnd end = atsim::run(park_main);
    EXPECT_FALSE(end.halted);
    EXPECT_EQ(end.status, 0);
    EXPECT_TRUE(atsim::machine.seeks.empty());
    EXPECT_EQ(atsim::machine.log, (std::vector<std::string>{"reset 80", "params 80 unknown"}));
    EXPECT_EQ(atsim::screen_text()[23],
              "<<< ERROR >>>  No fixed disks present. Program aborted...");
}

struct DiskCase {
    unsigned disks;
    std::vector<std::string> log;
};

void PrintTo(const DiskCase& c, std::ostream* os) {
    *os << c.disks << " disks";
}

class ParkDisks : public testing::TestWithParam<DiskCase> {};

TEST_P(ParkDisks, SecondParkedOnlyWhenExactlyTwo) {
    const DiskCase& c = GetParam();
    const atsim::RunEnd end = run_park(c.disks, {700, 1023, 900});
    EXPECT_TRUE(end.halted);
    EXPECT_TRUE(atsim::machine.halted);
    EXPECT_FALSE(atsim::machine.interrupts) << "the keyboard must no longer get through";
    EXPECT_EQ(atsim::machine.log, c.log);
    EXPECT_EQ(atsim::machine.bells, 1u);
    EXPECT_EQ(atsim::machine.disk[0].head_cylinder, 700);
    if (c.disks > 1) { EXPECT_EQ(atsim::machine.disk[1].head_cylinder, c.disks == 2 ? 1023 : 0); }

    const auto screen = atsim::screen_text();
    EXPECT_EQ(screen, park_screen(checked_credit(screen, 3), 0, 10, off_box()));
    expect_all_white_on_blue();
    EXPECT_EQ(atsim::machine.cursor_row, 26) << "the cursor is hidden below the screen";
    EXPECT_EQ(atsim::machine.cursor_col, 0);
}

const std::string seek0 = "seek 80 cyl 700 ch BC cl 81";
const std::string seek1 = "seek 81 cyl 1023 ch FF cl C1";

INSTANTIATE_TEST_SUITE_P(
    Counts, ParkDisks,
    testing::Values(DiskCase{1, {"reset 80", "params 80 -> 1", seek0, "bell"}},
                    DiskCase{2, {"reset 80", "params 80 -> 2", seek0, seek1, "bell"}},
                    DiskCase{3, {"reset 80", "params 80 -> 3", seek0, "bell"}}),
    [](const testing::TestParamInfo<DiskCase>& p) {
        return std::to_string(p.param.disks) + "_disks";
    });

TEST(Park, RunningBoxStandsUntilTheOffBoxCoversIt) {
    atsim::power_on(1, {});
    park = ParkState{};
    screen_setup();
    banner();
    const auto screen = atsim::screen_text();
    EXPECT_EQ(screen, park_screen(screen[3], 0, 10, running_box()));
    EXPECT_EQ(atsim::machine.cursor_row, 26);
    EXPECT_EQ(atsim::machine.bells, 0u);

    off_display();
    EXPECT_EQ(atsim::screen_text(), park_screen(screen[3], 0, 10, off_box()));
    EXPECT_EQ(atsim::machine.bells, 1u);
    EXPECT_EQ(atsim::machine.cursor_row, 26);
}

TEST(Park, LandingZoneIsReadThroughEachDisksVector) {
    atsim::power_on(2, {0x1234, 0xBEEF});
    park = ParkState{};
    EXPECT_EQ(landing_zone(0), 0x1234);
    EXPECT_EQ(park.sregs.es, 0xF000) << "the first table lies in another segment";
    EXPECT_EQ(landing_zone(1), 0xBEEF);
    EXPECT_EQ(park.sregs.es, 0x9FC0);
}

} // namespace
