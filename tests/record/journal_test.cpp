// Every way a practice ends adds its line to takorin.log, with the figures of the practice;
// a practice without a key typed adds none, and a record that cannot be written costs the
// learner nothing but that line.
#include "records.h"
#include "support/runner.h"
#include "support/screen.h"
#include "support/temp_dir.h"
#include "takorin/record/progress.h"
#include "takorin/record/record_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace takorin;

namespace {

std::vector<PracticeRecord> records_in(const std::filesystem::path& dir) {
    const std::string text = test_temp::read_file(dir / "takorin.log");
    return split_all(text, text.size());
}

// The first lesson is Thai under Kedmanee: "a" types its first character, ฟ.
constexpr char help_closed[] = "Esc wait 1 ";
constexpr char leave[] = " Ctrl+Z wait 3 Space wait 1";

struct Ending {
    const char* name;
    const char* keys;
    size_t records;
    const char* last_lesson;
    RecordLayout last_layout;
};

TEST(Journal, EveryWayAPracticeEndsAddsItsLine) {
    const Ending endings[] = {
        {"restart", "\"aa\" F8 wait 1", 1, "01trthai.txt", RecordLayout::kedmanee},
        {"menu-restart", "\"aa\" F10 Down Down Down Down Enter wait 1", 1, "01trthai.txt",
         RecordLayout::kedmanee},
        {"other-lesson", "\"aa\" F4 Right Right Down Down Down Down Down Enter wait 1 \"a\"", 2,
         "01tr_eng.txt", RecordLayout::english},
        {"layout-changed", "\"aa\" F7 Tab Down Enter wait 1 \"l\"", 2, "01trpatt.txt",
         RecordLayout::pattachote},
        {"time-up", "\"aa\" wait 301 Enter wait 1 Esc wait 1", 1, "01trthai.txt",
         RecordLayout::kedmanee},
        {"exit", "\"aa\"", 1, "01trthai.txt", RecordLayout::kedmanee},
        {"nothing-typed", "F8 wait 1 F8 wait 1", 0, "", RecordLayout::kedmanee},
    };
    for (const Ending& e : endings) {
        const auto dir = runner::staged_dir(e.name);
        const auto r = runner::sim(dir, help_closed + std::string(e.keys) + leave);
        EXPECT_EQ(r.status, 0) << e.name << r.out;
        const auto records = records_in(dir);
        ASSERT_EQ(records.size(), e.records) << e.name;
        if (records.empty()) continue;
        EXPECT_STREQ(records[0].lesson, "01trthai.txt") << e.name;
        EXPECT_EQ(records[0].layout, RecordLayout::kedmanee) << e.name;
        EXPECT_EQ(records[0].right, 2) << e.name;
        EXPECT_EQ(records[0].key_right[0xBD], 2) << e.name; // ฟ
        EXPECT_STREQ(records.back().lesson, e.last_lesson) << e.name;
        EXPECT_EQ(records.back().layout, e.last_layout) << e.name;
    }
}

TEST(Journal, TheLineHoldsThePracticeAsTheScreenShowedIt) {
    const auto dir = runner::staged_dir("figures");
    // Two right keys, one wrong, two minutes and a bit on the virtual clock.
    const auto r = runner::sim(dir, std::string(help_closed) + "\"a\" wait 130 \"ax\" F8" + leave,
                               "--start \"2026-12-25 09:30:00\"");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string text = test_temp::read_file(dir / "takorin.log");
    ASSERT_EQ(text.substr(0, text.find('\n') + 1), record_header);
    const auto records = records_in(dir);
    ASSERT_EQ(records.size(), 1u);
    const PracticeRecord& p = records[0];
    EXPECT_EQ(text.substr(text.find('\n') + 1, 54),
              "2\t2026-12-25T09:30:00+00:00\t2026-12-25T09:32:11+00:00\t");
    EXPECT_EQ(p.minutes_set, 5);
    EXPECT_GE(p.seconds, 130);
    EXPECT_LE(p.seconds, 132);
    EXPECT_EQ(p.right, 2);
    EXPECT_EQ(p.wrong, 1);
    EXPECT_EQ(p.speed, (2 - 1) / (2 + 1)); // the speed bar's figure: two minutes counted
    EXPECT_EQ(p.key_right[0xBD], 2);
    EXPECT_EQ(p.key_wrong[0xBD], 1); // the wrong key is counted on the character expected
}

// The first lesson typed at a steady pace, every mistakes-th key a wrong one: the speed
// read from the record (by the progress screen, the drill and the report alike) is the
// pace's net keys a minute, at whatever second the practice stops.
TEST(Journal, TheSpeedReadFromTheRecordIsThePaceTyped) {
    std::string lesson_keys;
    const std::string text = test_temp::read_file(std::filesystem::path(TAKORIN_SOURCE) /
                                                  "data/lessons/01trthai.utf8.txt");
    for (size_t i = 0; i + 1 < text.size() && lesson_keys.size() < 400;) {
        const std::string ch = text.substr(i, text[i] & 0x80 ? 3 : 1);
        i += ch.size();
        const char* thai[] = {"ฟ", "ห", "ก", "ด"};
        for (int k = 0; k < 4; ++k)
            if (ch == thai[k]) lesson_keys += "asdf"[k];
        if (ch == " ") lesson_keys += ' ';
    }
    const struct {
        double every; // seconds between keys
        int keys;
        int mistakes;
    } paces[] = {
        {0.6, 98, 0},  // 100 a minute for 59 s
        {0.6, 105, 0}, // for 63 s: past the whole minute
        {0.32, 112, 0},
        {0.5, 80, 4}, // one key in four wrong
    };
    for (const auto& pace : paces) {
        std::string script = help_closed;
        size_t next = 0;
        for (int k = 0; k < pace.keys; ++k) {
            const bool wrong = pace.mistakes > 0 && k % pace.mistakes == pace.mistakes - 1;
            const char key = wrong ? 'x' : lesson_keys[next++];
            script += key == ' ' ? std::string("Space") : std::string("\"") + key + "\"";
            script += " wait " + std::to_string(pace.every) + " ";
        }
        const auto dir = runner::staged_dir("pace");
        ASSERT_EQ(runner::sim(dir, script + "F8" + leave).status, 0);
        const auto records = records_in(dir);
        ASSERT_EQ(records.size(), 1u);
        const PracticeRecord& p = records[0];
        const int wrong = pace.mistakes > 0 ? pace.keys / pace.mistakes : 0;
        EXPECT_EQ(p.right, pace.keys - wrong) << pace.keys;
        EXPECT_EQ(p.wrong, wrong) << pace.keys;
        EXPECT_NEAR(p.seconds, pace.keys * pace.every, 2.0) << pace.keys;
        Progress progress;
        progress_start(progress, 0, 0, p.lesson, every_layout);
        progress_add(progress, p);
        const double typed = (p.right - p.wrong) * 60.0 / p.seconds;
        EXPECT_NEAR(progress.lesson_latest, typed, 1.0) << pace.keys;
    }
}

TEST(Journal, AnUnwritableRecordIsToldOnce) {
    const std::string keys =
        std::string(help_closed) + "\"a\" F8 wait 3 \"a\" F8 wait 3 " + "\"aa\" shot typed" + leave;
    const auto plain = runner::staged_dir("writable");
    ASSERT_EQ(runner::sim(plain, keys, "--shots '" + plain.string() + "'").status, 0);
    const auto dir = runner::staged_dir("readonly");
    const auto r = runner::sim(dir, keys, "--readonly takorin.log --shots '" + dir.string() + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    size_t told = 0;
    for (size_t at = 0;
         (at = r.out.find("The practice record cannot be written", at)) != std::string::npos; ++at)
        ++told;
    EXPECT_EQ(told, 1u) << r.out;
    EXPECT_NE(r.out.find("takorin.log is read-only"), std::string::npos) << r.out;
    EXPECT_FALSE(std::filesystem::exists(dir / "takorin.log"));
    // The message leaves the screen as it found it, and practice goes on as without it:
    // the lines, the typed keys and the counts are the same; only what the clock moves
    // (elapsed time, blinking) stands as the message's seconds left it.
    const auto typed = runner::screenshot(dir / "typed.png");
    const auto plain_typed = runner::screenshot(plain / "typed.png");
    ASSERT_FALSE(typed.empty());
    ASSERT_FALSE(plain_typed.empty());
    const size_t from = 140 * 640;
    EXPECT_TRUE(std::equal(typed.begin() + from, typed.end(), plain_typed.begin() + from));
    for (int y = 10; y < 106; ++y)
        for (int x = 165; x < 312; ++x)
            EXPECT_EQ(at(typed, x, y), at(plain_typed, x, y)) << x << "," << y;
}

} // namespace
