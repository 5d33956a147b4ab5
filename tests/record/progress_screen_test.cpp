// The progress screen over a record made by hand: bars as high as the speeds and shares,
// a burst cut and marked, the practice under way, the weakest keys, a line when there is no
// record, nothing drawn where it would cut through the frames, and the practice screen given
// back as it was.
#include "support/runner.h"
#include "support/screen.h"
#include "takorin/record/record_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using namespace takorin;

namespace {

constexpr uint8_t BLACK = 0, RED = 4, LIGHTGREEN = 10, LIGHTCYAN = 11, LIGHTRED = 12, YELLOW = 14,
                  WHITE = 15;

struct Practice {
    int right, wrong, seconds = 60;
    std::map<uint8_t, std::pair<int, int>> keys; // code: right, wrong
    const char* lesson = "01trthai.txt";
};

std::string record_of(const std::vector<Practice>& practices) {
    std::string text = record_header;
    int day = 0;
    for (const Practice& p : practices) {
        PracticeRecord r;
        r.start = 946713600 + 86400 * day++; // 2000-01-01T08:00:00, a day apart
        r.end = r.start + p.seconds;
        std::strcpy(r.lesson, p.lesson);
        r.seconds = p.seconds;
        r.right = p.right;
        r.wrong = p.wrong;
        r.speed = 0; // the screen works the speed out from the counts
        for (const auto& [code, counts] : p.keys) {
            r.key_right[code] = static_cast<uint16_t>(counts.first);
            r.key_wrong[code] = static_cast<uint16_t>(counts.second);
        }
        char line[record_line_room];
        text.append(line, format_record(r, line));
    }
    return text;
}

// Practices of these speeds, 90 % right, ฟ missed half the time.
std::string record_of_speeds(const std::vector<int>& speeds, uint8_t weak_key = 0xBD) {
    std::vector<Practice> practices;
    for (int speed : speeds)
        practices.push_back({speed / 8 * 9, speed / 8, 60, {{weak_key, {3, 3}}}});
    return record_of(practices);
}

int column(const std::vector<unsigned char>& s, int x, int y1, int y2, uint8_t colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y) n += at(s, x, y) == colour;
    return n;
}

struct Shots {
    std::vector<unsigned char> before, charts, keys, after;
};

Shots progress_of(const std::string& name, const std::string& record,
                  const std::string& typed = "") {
    const auto dir = runner::staged_dir(name);
    if (!record.empty()) std::ofstream(dir / "takorin.log", std::ios::binary) << record;
    const auto r = runner::sim(dir,
                               "Esc wait 1 " + typed +
                                   " shot before F2 shot charts Right shot keys Esc "
                                   "shot after Ctrl+Z wait 3 Space wait 1",
                               "--shots '" + dir.string() + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    return {runner::screenshot(dir / "before.png"), runner::screenshot(dir / "charts.png"),
            runner::screenshot(dir / "keys.png"), runner::screenshot(dir / "after.png")};
}

TEST(ProgressScreen, BarsStandForTheSpeedsAndShares) {
    const Shots s = progress_of("bars", record_of_speeds({24, 48, 96}));
    ASSERT_FALSE(s.charts.empty());
    // Speeds on a scale up to 100 over 50 pixels, the bars standing on the axis at y 226.
    EXPECT_EQ(column(s.charts, 143, 170, 226, YELLOW), 12 + 1);
    EXPECT_EQ(column(s.charts, 163, 170, 226, YELLOW), 24 + 1);
    EXPECT_EQ(column(s.charts, 183, 170, 226, YELLOW), 48 + 1);
    EXPECT_EQ(column(s.charts, 203, 170, 226, YELLOW), 0); // no fourth practice
    // 90 % right on a scale from 80 to 100 over 56 pixels; the wrong share above it.
    EXPECT_EQ(column(s.charts, 139, 265, 326, LIGHTGREEN), 28 + 1);
    EXPECT_EQ(column(s.charts, 139, 265, 326, RED), 56 - 28);
    EXPECT_TRUE(s.after == s.before);
}

// A short burst far faster than the rest does not flatten them: its bar is cut at the top of
// the scale and its figure is red; the accuracy scale opens out so that 89 % and 97 % differ.
TEST(ProgressScreen, ABurstIsCutAndTheSharesStandApart) {
    const Shots s = progress_of(
        "burst", record_of({{45, 5, 60, {}}, {50, 4, 60, {}}, {49, 1, 60, {}}, {460, 13, 30, {}}}));
    ASSERT_FALSE(s.charts.empty());
    // 40, 46, 48 on a scale up to 60; 894 cut at its top.
    EXPECT_EQ(column(s.charts, 143, 170, 226, YELLOW), 33 + 1);
    EXPECT_EQ(column(s.charts, 183, 170, 226, YELLOW), 40 + 1);
    EXPECT_GE(column(s.charts, 203, 170, 226, YELLOW), 45);
    EXPECT_GT(count(s.charts, 200, 130, 215, 175, LIGHTRED), 10); // its figure
    EXPECT_EQ(count(s.charts, 140, 130, 195, 175, LIGHTRED), 0);  // the others' are not red
    // 90 %, 92 % and 98 % on a scale from 80: 28, 33, 50 pixels of 56.
    EXPECT_EQ(column(s.charts, 139, 265, 326, LIGHTGREEN), 28 + 1);
    EXPECT_EQ(column(s.charts, 159, 265, 326, LIGHTGREEN), 33 + 1);
    EXPECT_EQ(column(s.charts, 179, 265, 326, LIGHTGREEN), 50 + 1);
    // The days the record spans, at the right above the accuracy chart.
    EXPECT_GT(count(s.charts, 420, 236, 531, 246, LIGHTCYAN), 60);
}

// The practice under way stands as the last bar, marked "now", in its own colour.
TEST(ProgressScreen, ThePracticeUnderWayIsShownAsNotRecordedYet) {
    const Shots s = progress_of("now", record_of_speeds({24}), "\"aaa\" wait 10");
    ASSERT_FALSE(s.charts.empty());
    EXPECT_EQ(column(s.charts, 163, 170, 226, YELLOW), 0);
    EXPECT_GT(column(s.charts, 163, 170, 226, LIGHTCYAN), 0);
    EXPECT_GT(count(s.charts, 155, 333, 170, 360, WHITE), 10);  // "now" under it
    EXPECT_GT(count(s.charts, 270, 236, 531, 258, WHITE), 200); // not recorded yet, in both
    const Shots none = progress_of("not-now", record_of_speeds({24}));
    EXPECT_EQ(count(none.charts, 155, 170, 170, 360, LIGHTCYAN), 0);
}

TEST(ProgressScreen, TheWeakestKeyIsShown) {
    const Shots a = progress_of("weak-a", record_of_speeds({24}, 0xBD)); // ฟ
    const Shots d = progress_of("weak-d", record_of_speeds({24}, 0xB2)); // ด
    ASSERT_FALSE(a.keys.empty());
    ASSERT_FALSE(d.keys.empty());
    // The first key's column: half right, half wrong of 88 pixels, its letter under it.
    EXPECT_EQ(column(a.keys, 127, 224, 270, LIGHTGREEN), 44 + 1);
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

// The lowest row of a colour in an area; -1 when it has none.
int bottom_of(const std::vector<unsigned char>& s, int x1, int x2, int y1, int y2, uint8_t colour) {
    for (int y = y2; y >= y1; --y)
        for (int x = x1; x <= x2; ++x)
            if (at(s, x, y) == colour) return y;
    return -1;
}

// The keys' labels: ป ฝ ฟ as high as ก, Space named; each count over its own bar.
TEST(ProgressScreen, KeyLabelsAndCountsStandInTheirPlaces) {
    std::vector<Practice> practices;
    for (int i = 0; i < 3; ++i)
        practices.push_back(
            {40,
             10,
             60,
             {{0xB9, {3, 3}}, {0xBC, {3, 2}}, {0xBD, {3, 1}}, {0xA1, {8, 2}}, {' ', {9, 2}}}});
    const Shots s = progress_of("labels", record_of(practices));
    ASSERT_FALSE(s.keys.empty());
    // In order ป ฝ ฟ ก Space, at 130, 170, ...: the letters on one line, as in a word.
    const int ko = bottom_of(s.keys, 250, 274, 272, 305, YELLOW);
    EXPECT_GT(ko, 280);
    for (int i = 0; i < 3; ++i) {
        const int x = 130 + 40 * i;
        EXPECT_EQ(bottom_of(s.keys, x - 12, x + 12, 272, 305, YELLOW), ko) << i;
    }
    EXPECT_GT(count(s.keys, 278, 272, 302, 300, YELLOW), 15); // Space
    for (int i = 0; i < 5; ++i) {
        const int x = 130 + 40 * i;
        EXPECT_EQ(count(s.keys, x, 162, x + 6, 269, LIGHTGREEN), 0) << i;
        EXPECT_EQ(count(s.keys, x - 7, 162, x - 1, 269, LIGHTRED), 0) << i;
    }
}

// What is drawn stays inside the frames: no mark above the black box's top (rows 130-134),
// nothing of the first page left on the second, no mark across the line at row 366 or into
// the digits' frames; the hint is in Thai above the English.
TEST(ProgressScreen, NothingCrossesTheFrames) {
    const Shots s = progress_of("frames", record_of_speeds({24, 48}));
    ASSERT_FALSE(s.keys.empty());
    for (const auto* shot : {&s.charts, &s.keys}) {
        EXPECT_EQ(count(*shot, 92, 128, 543, 134, LIGHTGREEN), 0);
        EXPECT_EQ(count(*shot, 92, 128, 543, 134, YELLOW), 0);
        EXPECT_EQ(count(*shot, 92, 362, 543, 366, LIGHTGREEN), 0);
        EXPECT_EQ(count(*shot, 100, 398, 540, 401, LIGHTGREEN), 0);
        EXPECT_GT(count(*shot, 130, 440, 530, 461, YELLOW), 300); // Thai
        EXPECT_GT(count(*shot, 130, 463, 530, 475, YELLOW), 100); // English
    }
    // The black box from its first row on, on both pages.
    for (int y = 133; y <= 135; ++y)
        for (int x = 92; x <= 543; ++x) {
            EXPECT_EQ(at(s.charts, x, y), BLACK) << x << "," << y;
            EXPECT_EQ(at(s.keys, x, y), BLACK) << x << "," << y;
        }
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

// A mark of the weakest keys is shown on อ, as it cannot stand alone: more ink than อ itself.
// ำ is a letter of its own and is drawn alone, as ก is (as the keyboard chart and the report
// show it).
TEST(ProgressScreen, AMarkIsShownOnOAngAndSaraAmAlone) {
    auto ink = [](uint8_t code) {
        const Shots s = progress_of("label-" + std::to_string(code), record_of_speeds({24}, code));
        EXPECT_FALSE(s.keys.empty());
        return s.keys.empty() ? 0 : count(s.keys, 105, 272, 155, 305, YELLOW);
    };
    const int o_ang = ink(0xCA);
    ASSERT_GT(o_ang, 20);
    const struct {
        uint8_t code;
        bool on_o_ang;
    } cases[] = {
        {0xA1, false}, {0xCF, false}, {0xCE, false}, {0xE0, true}, {0xD9, true}}; // ก ำ า ่ ี
    for (const auto& c : cases) EXPECT_EQ(ink(c.code) > o_ang, c.on_o_ang) << int{c.code};
}

// Under each bar its lesson's tag: the number and the layout's letter (t Kedmanee, p
// Pattachote, e English), so that the same number of each course reads apart.
TEST(ProgressScreen, EachCourseHasItsOwnTag) {
    const char* lessons[] = {"01trthai.txt", "01trpatt.txt", "01tr_eng.txt", "01trthai.txt"};
    std::vector<Practice> practices;
    for (const char* lesson : lessons) practices.push_back({40, 10, 60, {}, lesson});
    const Shots s = progress_of("tags", record_of(practices));
    ASSERT_FALSE(s.charts.empty());
    auto tag = [&](int i) { return area(s.charts, 129 + 20 * i, 328, 148 + 20 * i, 362); };
    EXPECT_GT(count(s.charts, 129, 328, 148, 362, LIGHTCYAN), 10);
    EXPECT_NE(tag(0), tag(1));
    EXPECT_NE(tag(0), tag(2));
    EXPECT_NE(tag(1), tag(2));
    EXPECT_EQ(tag(0), tag(3));
}
