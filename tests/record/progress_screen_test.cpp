// The progress screen over a record made by hand: bars as high as the speeds and shares,
// the weakest key shown, a line when there is no record, and the practice screen given
// back as it was.
#include "support/runner.h"
#include "support/screen.h"
#include "takorin/record/record_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using namespace takorin;

namespace {

constexpr uint8_t YELLOW = 14, LIGHTGREEN = 10, RED = 4;

std::string record_of(const std::vector<int>& speeds, uint8_t weak_key) {
    std::string text = record_header;
    for (int speed : speeds) {
        PracticeRecord r;
        r.start = 946713600; // 2000-01-01T08:00:00
        r.end = r.start + 60;
        std::strcpy(r.lesson, "01trthai.txt");
        r.seconds = 60;
        r.right = speed / 8 * 9; // 90 % right
        r.wrong = speed / 8;
        r.speed = -1; // the screen works the speed out from the counts
        r.key_right[weak_key] = 3;
        r.key_wrong[weak_key] = 3;
        char line[record_line_room];
        text.append(line, format_record(r, line));
    }
    return text;
}

int column(const std::vector<unsigned char>& s, int x, int y1, int y2, uint8_t colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y) n += at(s, x, y) == colour;
    return n;
}

struct Shots {
    std::vector<unsigned char> before, charts, keys, after;
};

Shots progress_of(const std::string& name, const std::string& record) {
    const auto dir = runner::staged_dir(name);
    if (!record.empty()) std::ofstream(dir / "takorin.log", std::ios::binary) << record;
    const auto r = runner::sim(dir,
                               "Esc wait 1 shot before F2 shot charts Right shot keys Esc "
                               "shot after Ctrl+Z wait 3 Space wait 1",
                               "--shots '" + dir.string() + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    return {runner::screenshot(dir / "before.png"), runner::screenshot(dir / "charts.png"),
            runner::screenshot(dir / "keys.png"), runner::screenshot(dir / "after.png")};
}

TEST(ProgressScreen, BarsStandForTheSpeedsAndShares) {
    const Shots s = progress_of("bars", record_of({24, 48, 96}, 0xBD));
    ASSERT_FALSE(s.charts.empty());
    // Speeds on a scale up to 100 over 50 pixels, the bars standing on the axis at y 226.
    EXPECT_EQ(column(s.charts, 143, 170, 226, YELLOW), 12 + 1);
    EXPECT_EQ(column(s.charts, 163, 170, 226, YELLOW), 24 + 1);
    EXPECT_EQ(column(s.charts, 183, 170, 226, YELLOW), 48 + 1);
    EXPECT_EQ(column(s.charts, 203, 170, 226, YELLOW), 0); // no fourth practice
    // 90 % right of 56 pixels; the wrong share above it.
    EXPECT_EQ(column(s.charts, 143, 265, 326, LIGHTGREEN), 50 + 1);
    EXPECT_EQ(column(s.charts, 143, 265, 326, RED), 56 - 50);
    // Best and latest of the current lesson in the digits below: 96 both.
    EXPECT_TRUE(s.after == s.before);
}

TEST(ProgressScreen, TheWeakestKeyIsShown) {
    const Shots a = progress_of("weak-a", record_of({24}, 0xBD)); // ฟ
    const Shots d = progress_of("weak-d", record_of({24}, 0xB2)); // ด
    ASSERT_FALSE(a.keys.empty());
    ASSERT_FALSE(d.keys.empty());
    // The first key's column: half right, half wrong of 100 pixels, its letter under it.
    EXPECT_EQ(column(a.keys, 127, 218, 270, LIGHTGREEN), 50 + 1);
    int differing = 0, yellow = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const bool label = x >= 118 && x <= 142 && y >= 272 && y <= 300;
            if (at(a.keys, x, y) != at(d.keys, x, y)) {
                ++differing;
                EXPECT_TRUE(label) << x << "," << y;
            }
            yellow += label && at(a.keys, x, y) == YELLOW;
        }
    EXPECT_GT(differing, 0);
    EXPECT_GT(yellow, 10);
}

TEST(ProgressScreen, WithoutARecordOneLineSaysSo) {
    const Shots s = progress_of("empty", "");
    ASSERT_FALSE(s.charts.empty());
    int yellow = 0;
    for (int y = 215; y <= 250; ++y)
        for (int x = 215; x <= 420; ++x) yellow += at(s.charts, x, y) == YELLOW;
    EXPECT_GT(yellow, 100);
    EXPECT_TRUE(s.keys == s.charts); // no pages to turn
    EXPECT_TRUE(s.after == s.before);
}

} // namespace
