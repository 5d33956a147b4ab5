// The drill of the weak keys through the runner: made from a hand-made record (or the
// practice's own counts), practised and recorded as drill.txt, never stored as the lesson,
// the stored lesson back after F8 or the end-of-practice dialog; nothing to drill, a line.
#include "support/runner.h"
#include "support/screen.h"
#include "support/temp_dir.h"

#include "platform/graphics.h"
#include "platform/sim/png.h"
#include "platform/sim/sim.h"
#include "takorin/practice/tr3.h"
#include "takorin/record/record_line.h"
#include "takorin/screen/raster.h"
#include "takorin/thai/lesson.h"
#include "takorin/thai/thai_code.h"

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
        std::istringstream in(test_temp::read_file(dir / "takorin.log"));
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
    const std::string settings_before =
        test_temp::read_file(fs::path(TAKORIN_DATA) / "takorin.set");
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
    EXPECT_EQ(test_temp::read_file(r.dir / "takorin.set"), settings_before);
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

// The key of a layout's table that types a Thai character, as a script's text.
std::string key_of(const uint8_t* table, uint8_t code) {
    for (int key = 0x21; key < 0x7F; ++key)
        if (table[key] == code) return std::string(1, static_cast<char>(key));
    return "?";
}

// Five English practices with ten letters missed half the time, five Kedmanee ones with
// ก and ห missed 3 times in 10, five Pattachote ones with ฟ and ด missed 4 times in 10:
// each layout drills its own practices' weak keys, the other language's never crowd them
// out.
TEST(Drill, TheWeakKeysComeFromThePracticesOfTheLayoutInForce) {
    std::string record = record_header;
    const char* const lines[] = {
        "01tr_eng.txt\tEnglish\t5\t60\t90\t10\t80\t61:5:5 62:5:5 63:5:5 64:5:5 65:5:5 "
        "66:5:5 67:5:5 68:5:5 69:5:5 6a:5:5\n",
        "01trthai.txt\tKedmanee\t5\t60\t90\t10\t80\ta1:7:3 c8:7:3 b2:50:0\n",
        "01trpatt.txt\tPattachote\t5\t60\t90\t10\t80\tbd:6:4 b2:6:4 a1:50:0\n",
    };
    for (int i = 0; i < 5; ++i)
        for (const char* line : lines)
            record +=
                "1\t2000-01-01T08:00:00+00:00\t2000-01-01T08:01:00+00:00\t" + std::string(line);
    const struct {
        const char* name;
        char layout; // the settings' first byte
        const uint8_t* table;
        uint8_t first, second;
        const char* keys; // the record of the drill's first keys typed
    } cases[] = {
        {"drill-kedmanee", 1, Kasam, 0xA1, 0xC8, "20:1:0 a1:3:0 c8:3:0"},
        {"drill-pattachote", 0, Patta, 0xB2, 0xBD, "20:1:0 b2:3:0 bd:3:0"},
    };
    for (const auto& c : cases) {
        SimRun r{runner::staged_dir(c.name), {}};
        std::ofstream(r.dir / "takorin.set", std::ios::binary)
            << std::string(1, c.layout) << std::string("\1\16\17\13\10\0", 6);
        std::ofstream(r.dir / "takorin.log", std::ios::binary) << record;
        const std::string a = key_of(c.table, c.first), b = key_of(c.table, c.second);
        r.result = runner::sim(r.dir, "Esc wait 1 F2 Enter wait 1 \"" + a + a + a + " " + b + b +
                                          b + "\" wait 1 F8 wait 1 Ctrl+Z wait 3 Space wait 1");
        ASSERT_EQ(r.result.status, 0) << c.name << r.result.out;
        const std::vector<std::string> records = r.records();
        ASSERT_EQ(records.size(), 16u) << c.name;
        EXPECT_EQ(field(records[15], 3), "drill.txt") << c.name;
        EXPECT_EQ(field(records[15], 8), "0") << c.name;
        EXPECT_EQ(field(records[15], 10), c.keys) << c.name;
    }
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
            outside += !(x >= 106 && x <= 529 && y >= 439 && y <= 477);
            red += message[i] == LIGHTRED;
        }
    EXPECT_GT(changed, 100);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(red, 50);
    EXPECT_EQ(r.shot("stays"), message);
    EXPECT_EQ(r.shot("after"), r.shot("before"));
}

} // namespace
