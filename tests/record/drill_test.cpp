// The drill of the weak keys through the runner: made from a hand-made record (or the
// practice's own counts), practised and recorded as drill.txt, never stored as the lesson,
// the stored lesson back after F8 or the end-of-practice dialog; nothing to drill, a line.
#include "support/runner.h"

#include "platform/graphics.h"
#include "platform/sim/png.h"
#include "platform/sim/sim.h"
#include "takorin/practice/tr3.h"
#include "takorin/record/record_line.h"
#include "takorin/screen/raster.h"
#include "takorin/thai/lesson.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace takorin;

namespace {

namespace fs = std::filesystem;
using Shot = std::vector<unsigned char>;

// ฟ missed 9 times in 10, ่ half the time, ก never: ฟ and ่ are the weak keys, ฟ first.
const std::string weak_record =
    std::string(record_header) +
    "1\t2000-01-01T08:00:00+00:00\t2000-01-01T08:01:00+00:00\t01trthai.txt\tKedmanee\t5\t60\t"
    "90\t10\t80\tbd:1:9 e0:5:5 a1:50:0\n";

std::vector<unsigned char> area(const Shot& s, int x1, int y1, int x2, int y2) {
    std::vector<unsigned char> out;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) out.push_back(s[static_cast<size_t>(y) * 640 + x]);
    return out;
}

// The practice screen's file-name box and its lesson lines.
std::vector<unsigned char> name_box(const Shot& s) {
    return area(s, 305, 121, 404, 135);
}
// The model line and the following one, inside the frame the start-up draws round them and
// a restart paints over, and without the blinking cursor between them.
std::vector<unsigned char> lesson_lines(const Shot& s) {
    std::vector<unsigned char> lines = area(s, 16, 180, 624, 250);
    const std::vector<unsigned char> next = area(s, 16, 355, 624, 382);
    lines.insert(lines.end(), next.begin(), next.end());
    return lines;
}

// The file-name box as the program writes it for a lesson of this name.
std::vector<unsigned char> name_box_of(const char* name) {
    sim::reset();
    vgaset();
    lesson.file_name = name;
    show_lesson_name();
    const sim::Screen screen = sim::capture_screen();
    lesson = LessonState{};
    return name_box(Shot(screen.begin(), screen.end()));
}

struct SimRun {
    fs::path dir;
    runner::Result result;
    Shot shot(const std::string& name) const { return runner::screenshot(dir / (name + ".png")); }
    std::vector<std::string> records() const {
        std::istringstream in(runner::read_file(dir / "takorin.log"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line.rfind("format\t", 0) != 0) lines.push_back(line);
        return lines;
    }
};

SimRun run(const std::string& name, const std::string& record, const std::string& script) {
    SimRun r{runner::staged_dir(name), {}};
    if (!record.empty()) std::ofstream(r.dir / "takorin.log", std::ios::binary) << record;
    r.result =
        runner::sim(r.dir, "Esc wait 1 shot before " + script + " Ctrl+Z wait 3 Space wait 1",
                    "--shots '" + r.dir.string() + "'");
    return r;
}

// Field n (from 0) of a record line.
std::string field(const std::string& line, int n) {
    std::istringstream in(line);
    std::string f;
    for (int i = 0; i <= n; ++i) std::getline(in, f, '\t');
    return f;
}

TEST(Drill, TheRecordsWeakKeysAreDrilledAndF8GivesTheStoredLessonBack) {
    const std::string settings_before = runner::read_file(fs::path(TAKORIN_DATA) / "takorin.set");
    // The first line drills ฟ then ก่ (ก the base of the tone): a d j under Kedmanee.
    const SimRun r = run("drill-f8", weak_record,
                         "F2 Enter wait 1 shot drill \"aaa djdjdj\" wait 1 shot typed F8 wait 1 "
                         "shot back");
    ASSERT_EQ(r.result.status, 0) << r.result.out;
    const Shot before = r.shot("before"), drill = r.shot("drill"), back = r.shot("back");
    ASSERT_FALSE(drill.empty());
    EXPECT_EQ(name_box(drill), name_box_of("drill.txt"));
    EXPECT_NE(lesson_lines(drill), lesson_lines(before));
    // F8: the stored lesson from its start, as at the start of the run.
    EXPECT_EQ(name_box(back), name_box(before));
    EXPECT_EQ(lesson_lines(back), lesson_lines(before));
    // The drill's practice is recorded under its name: the ten keys of its first line right,
    // each weak character among them.
    const std::vector<std::string> records = r.records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(field(records[1], 3), "drill.txt");
    EXPECT_EQ(field(records[1], 7), "10");
    EXPECT_EQ(field(records[1], 8), "0");
    EXPECT_NE(field(records[1], 10).find("bd:3:0"), std::string::npos);
    EXPECT_NE(field(records[1], 10).find("e0:3:0"), std::string::npos);
    // The drill never became the stored lesson.
    EXPECT_EQ(runner::read_file(r.dir / "takorin.set"), settings_before);
}

TEST(Drill, OnlyTheWeakKeysOfTheLanguageInUseAreDrilled) {
    // An English lesson stored; k and q missed in English, ฟ in Thai.
    const std::string record =
        std::string(record_header) +
        "1\t2000-01-01T08:00:00+00:00\t2000-01-01T08:01:00+00:00\t05tr_eng.txt\tEnglish\t5\t60\t"
        "90\t10\t80\t6b:1:9 71:5:5 bd:1:9 a1:50:0\n";
    SimRun r{runner::staged_dir("drill-english"), {}};
    std::ofstream(r.dir / "takorin.set", std::ios::binary) << std::string("\1\1\16\17\13\10\31", 7);
    std::ofstream(r.dir / "takorin.log", std::ios::binary) << record;
    r.result = runner::sim(
        r.dir,
        "Esc wait 1 F2 Enter wait 1 \"kkk qqq\" wait 1 F8 wait 1 Ctrl+Z wait 3 Space wait 1");
    ASSERT_EQ(r.result.status, 0) << r.result.out;
    const std::vector<std::string> records = r.records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(field(records[1], 3), "drill.txt");
    EXPECT_EQ(field(records[1], 7), "7");
    EXPECT_EQ(field(records[1], 8), "0");
    EXPECT_EQ(field(records[1], 10), "20:1:0 6b:3:0 71:3:0");
}

TEST(Drill, TheEndOfPracticeDialogGivesTheStoredLessonBack) {
    const SimRun r = run("drill-end", weak_record,
                         "F2 Enter wait 1 \"aaa\" wait 310 shot dialog Esc wait 1 shot back");
    ASSERT_EQ(r.result.status, 0) << r.result.out;
    const Shot dialog = r.shot("dialog"), back = r.shot("back");
    ASSERT_FALSE(dialog.empty());
    EXPECT_EQ(name_box(dialog), name_box_of("drill.txt"));
    EXPECT_EQ(name_box(back), name_box(r.shot("before")));
    EXPECT_EQ(lesson_lines(back), lesson_lines(r.shot("before")));
}

TEST(Drill, WithoutARecordThePracticesOwnMissesAreDrilled) {
    // Six wrong keys where the first lesson wants ฟ.
    const SimRun r = run("drill-counts", "", "\"xxxxxx\" F2 Enter wait 1 shot drill");
    ASSERT_EQ(r.result.status, 0) << r.result.out;
    EXPECT_EQ(name_box(r.shot("drill")), name_box_of("drill.txt"));
}

TEST(Drill, WithNothingToDrillALineSaysSoAndTheScreenStays) {
    const SimRun r =
        run("drill-none", "", "F2 shot progress Enter shot message Left shot stays Esc shot after");
    ASSERT_EQ(r.result.status, 0) << r.result.out;
    const Shot progress = r.shot("progress"), message = r.shot("message");
    ASSERT_FALSE(message.empty());
    // Only the bottom line changed, to the message in red and yellow.
    int changed = 0, outside = 0, red = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const size_t i = static_cast<size_t>(y) * 640 + x;
            if (progress[i] == message[i]) continue;
            ++changed;
            outside += !(x >= 106 && x <= 529 && y >= 436 && y <= 471);
            red += message[i] == LIGHTRED;
        }
    EXPECT_GT(changed, 100);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(red, 50);
    EXPECT_EQ(r.shot("stays"), message);
    EXPECT_EQ(r.shot("after"), r.shot("before"));
}

} // namespace
