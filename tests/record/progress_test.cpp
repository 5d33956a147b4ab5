// The figures of the progress screen and the report, gathered one practice at a time.
#include "takorin/record/progress.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace takorin;

namespace {

constexpr int64_t day = 86400;
constexpr int64_t today = 10000; // a day number

// A practice of 60 seconds whose net speed is net keys a minute (10 of its keys wrong).
PracticeRecord practice(const char* lesson, int32_t net, int64_t start_day, int32_t seconds = 60) {
    PracticeRecord r;
    std::strcpy(r.lesson, lesson);
    r.start = start_day * day + 8 * 3600;
    r.seconds = seconds;
    r.right = net * seconds / 60 + 10;
    r.wrong = 10;
    r.speed = -1; // what an older line holds is not taken: the speed comes from the counts
    return r;
}

TEST(Progress, ChartsTheLastTwentyOldestFirstAndCountsTime) {
    Progress p;
    progress_start(p, today, 0, "02trthai.txt", every_layout);
    for (int i = 0; i < 25; ++i)
        progress_add(p,
                     practice(i % 2 ? "02trthai.txt" : "01trthai.txt", 10 + i, today - 9 + i / 3));
    ChartEntry chart[progress_chart_size];
    ASSERT_EQ(progress_chart(p, chart), 20);
    EXPECT_EQ(chart[0].speed, 15);
    EXPECT_EQ(chart[19].speed, 34);
    EXPECT_EQ(chart[19].accuracy, 100 * 44 / 54);
    EXPECT_EQ(chart[19].day, today - 1);
    EXPECT_STREQ(chart[19].lesson, "01trthai.txt");
    EXPECT_EQ(p.first_day, today - 9);
    EXPECT_EQ(p.last_day, today - 1);
    // Days today-9 .. today-1 by threes: the last 7 days hold practices 9 to 24.
    EXPECT_EQ(p.seconds_all, 25 * 60);
    EXPECT_EQ(p.seconds_week, 16 * 60);
    EXPECT_EQ(p.seconds_today, 0);
    EXPECT_TRUE(p.lesson_seen);
    EXPECT_EQ(p.lesson_best, 33);
    EXPECT_EQ(p.lesson_latest, 33);
    EXPECT_EQ(p.lesson_count, 2);

    Progress few;
    progress_start(few, today, 0, "09trthai.txt", every_layout);
    progress_add(few, practice("01trthai.txt", 7, today, 30));
    EXPECT_EQ(progress_chart(few, chart), 1);
    EXPECT_EQ(few.seconds_today, 30);
    EXPECT_FALSE(few.lesson_seen);
}

// A practice's speed is its net keys over its seconds; the speed bar keeps its own figure.
TEST(Progress, SpeedIsNetKeysOverTheSecondsPractised) {
    const struct {
        int32_t right, wrong, seconds, speed;
    } cases[] = {
        {95, 0, 59, 96},   // one pace of 97 a minute, stopped at 59 s
        {102, 0, 63, 97},  // and at 63 s: no drop past the whole minute
        {113, 0, 36, 188}, // a short practice at 188
        {70, 10, 60, 60},
        {10, 100, 60, -90},              // more wrong than right
        {20, 0, 3, 120},                 // under 10 s: counted as 10 s
        {5, 0, 0, 30},                   // no second counted at all
        {2000000000, 0, 10, 2147483647}, // no wrap however large
    };
    for (const auto& c : cases)
        EXPECT_EQ(practice_speed(c.right, c.wrong, c.seconds), c.speed)
            << c.right << " " << c.wrong << " " << c.seconds;
    EXPECT_EQ(net_speed(100, 10, 0), 90);
    EXPECT_EQ(net_speed(100, 10, 2), 30);
    EXPECT_EQ(net_speed(10, 100, 2), -30);
}

// Times read as what they are: minutes and seconds under an hour, hours and minutes after.
TEST(Progress, PracticeTimesNameTheirUnit) {
    const struct {
        int64_t seconds;
        const char* text;
    } cases[] = {{0, "0:00 min"},     {36, "0:36 min"},          {21 * 60, "21:00 min"},
                 {3599, "59:59 min"}, {3600, "1:00 h"},          {2 * 3600 + 5 * 60 + 59, "2:05 h"},
                 {-5, "0:00 min"},    {1000 * 3600, "1000:00 h"}};
    for (const auto& c : cases) {
        char text[16];
        practice_time_text(c.seconds, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.seconds;
    }
}

// A written time is an instant: its day is the reader's, whatever offset it was written in.
TEST(Progress, DaysAreTheReadersDays) {
    constexpr int bangkok = 7 * 60;
    const struct {
        int64_t local;  // seconds of the written local time after today's midnight
        int16_t offset; // as written
        int reader;     // the reader's offset
        bool counts_today, counts_week;
    } cases[] = {
        {2 * 3600, 0, 0, true, true},             // 02:00 UTC read in UTC
        {2 * 3600, 0, bangkok, true, true},       // 09:00 in Bangkok
        {9 * 3600, bangkok, 0, true, true},       // 02:00 UTC, written in Bangkok
        {9 * 3600, bangkok, bangkok, true, true}, // Bangkok both
        {3 * 3600, bangkok, 0, false, true},      // 20:00 UTC yesterday
        {22 * 3600, 0, bangkok, false, true},     // 05:00 tomorrow in Bangkok: still counted
        {day + 3 * 3600, bangkok, 0, true, true}, // "tomorrow" in Bangkok is today in UTC
        {-6 * day, bangkok, bangkok, false, true},
        {-7 * day, bangkok, bangkok, false, false},
        {3 * 3600, offset_unknown, 0, true, true}, // no offset: the reader's local time
        {3 * 3600, offset_unknown, bangkok, true, true},
        {-3600, offset_unknown, -5 * 60, false, true},
    };
    for (const auto& c : cases) {
        Progress p;
        progress_start(p, today, c.reader, "", every_layout);
        PracticeRecord r = practice("01trthai.txt", 20, today);
        r.start = today * day + c.local;
        r.start_offset = c.offset;
        progress_add(p, r);
        EXPECT_EQ(p.seconds_today, c.counts_today ? 60 : 0)
            << c.local << " " << c.offset << " " << c.reader;
        EXPECT_EQ(p.seconds_week, c.counts_week ? 60 : 0)
            << c.local << " " << c.offset << " " << c.reader;
        EXPECT_EQ(p.seconds_all, 60);
    }
}

// Where the reader knows its zone's rules, each instant is taken at the offset the zone had
// then: 00:30 of a summer day at +02:00 stays on that day when read at +01:00 in winter.
TEST(Progress, DaysFollowTheReadersZoneAtEachInstant) {
    constexpr int64_t summer_from = today * day; // the zone is at +02:00 from today on
    const auto zone = [](int64_t utc) { return utc >= summer_from - 2 * 3600 ? 120 : 60; };
    for (const bool rules : {false, true}) {
        Progress p;
        progress_start(p, today + 30, 60, "", every_layout); // read in winter, at +01:00
        if (rules) p.offset_at = +zone;
        PracticeRecord r = practice("01trthai.txt", 20, today);
        r.start = (today + 2) * day + 30 * 60; // 00:30 on the day after tomorrow, at +02:00
        r.start_offset = 120;
        progress_add(p, r);
        EXPECT_EQ(p.first_day, rules ? today + 2 : today + 1) << rules;
    }
}

TEST(Progress, WeakestKeysOverTheLastTenPractices) {
    Progress p;
    progress_start(p, today, 0, "", every_layout);
    // An old practice that would make 'z' the weakest key is pushed out by ten later ones.
    PracticeRecord old = practice("01tr_eng.txt", 1, today, 1);
    old.key_wrong['z'] = 50;
    progress_add(p, old);
    for (int i = 0; i < 10; ++i) {
        PracticeRecord r = practice("01tr_eng.txt", 1, today, 1);
        r.key_right['a'] = i % 2 ? 0 : 1; // 10 tries, 5 missed: half
        r.key_wrong['a'] = i % 2 ? 1 : 0;
        r.key_right['b'] = 0; // 4 tries only: too few to judge
        r.key_wrong['b'] = i < 4 ? 1 : 0;
        r.key_right['c'] = 2;             // 20 tries, never missed: not weak
        r.key_right['d'] = i < 5 ? 1 : 0; // 10 tries, 5 missed: as weak as 'a', missed as often
        r.key_wrong['d'] = i < 5 ? 0 : 1;
        r.key_right['e'] = 1; // 12 tries, 2 missed
        r.key_wrong['e'] = i < 2 ? 1 : 0;
        progress_add(p, r);
    }
    WeakKey weak[progress_key_count];
    ASSERT_EQ(progress_weakest(p, weak), 3);
    EXPECT_EQ(weak[0].code, 'a'); // the same share and count as 'd': the lower code first
    EXPECT_EQ(weak[1].code, 'd');
    EXPECT_EQ(weak[2].code, 'e');
    EXPECT_EQ(weak[2].right, 10u);
    EXPECT_EQ(weak[2].wrong, 2u);
}

// Five English practices with ten letters missed half the time, five Kedmanee ones with
// ก and ห missed 3 times in 10, one Pattachote one with ฟ always missed.
TEST(Progress, WeakestKeysComeFromTheLayoutsOwnPracticesAndLanguage) {
    const auto fill = [](Progress& p) {
        for (int i = 0; i < 5; ++i) {
            PracticeRecord e = practice("01tr_eng.txt", 20, today);
            e.layout = RecordLayout::english;
            for (int c = 'a'; c < 'a' + 10; ++c) e.key_right[c] = e.key_wrong[c] = 5;
            progress_add(p, e);
            PracticeRecord t = practice("01trthai.txt", 20, today);
            t.layout = RecordLayout::kedmanee;
            t.key_right[0xA1] = t.key_right[0xC8] = 7; // ก ห
            t.key_wrong[0xA1] = t.key_wrong[0xC8] = 3;
            t.key_right['1'] = 0; // a digit of the Thai lesson, missed always: not Thai
            t.key_wrong['1'] = 9;
            progress_add(p, t);
        }
        PracticeRecord pt = practice("01trpatt.txt", 20, today);
        pt.layout = RecordLayout::pattachote;
        pt.key_wrong[0xBD] = 9;
        progress_add(p, pt);
    };
    const struct {
        int layout;
        int count;
        uint8_t first, second;
    } cases[] = {
        {static_cast<int>(RecordLayout::kedmanee), 2, 0xA1, 0xC8},
        {static_cast<int>(RecordLayout::english), 10, 'a', 'b'},
        {static_cast<int>(RecordLayout::pattachote), 1, 0xBD, 0},
        {every_layout, 10, '1', 0xBD},
    };
    for (const auto& c : cases) {
        Progress p;
        progress_start(p, today, 0, "", c.layout);
        fill(p);
        WeakKey weak[progress_key_count];
        const int n = progress_weakest(p, weak);
        ASSERT_EQ(n, c.count) << c.layout;
        EXPECT_EQ(weak[0].code, c.first) << c.layout;
        if (n > 1) { EXPECT_EQ(weak[1].code, c.second) << c.layout; }
    }
}

TEST(Progress, DrillsAreCountedApartFromTheLessons) {
    Progress p;
    progress_start(p, today, 0, "drill.txt", every_layout);
    for (const char* name :
         {"01trthai.txt", "drill.txt", "02trthai.txt", "drill.txt", "01trthai.txt"})
        progress_add(p, practice(name, 20, today));
    EXPECT_EQ(p.practices, 5);
    EXPECT_EQ(p.drills, 2);
    EXPECT_EQ(p.lesson_count, 2);
    EXPECT_EQ(p.seconds_all, 5 * 60);
}

} // namespace
