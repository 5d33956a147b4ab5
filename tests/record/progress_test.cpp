// The figures of the progress screen and the report, gathered one practice at a time.
#include "takorin/record/progress.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace takorin;

namespace {

constexpr int64_t day = 86400;
constexpr int64_t today = 10000; // a day number

PracticeRecord practice(const char* lesson, int32_t speed, int64_t start_day, int32_t seconds) {
    PracticeRecord r;
    std::strcpy(r.lesson, lesson);
    r.speed = speed;
    r.start = start_day * day + 8 * 3600;
    r.seconds = seconds;
    r.right = 90;
    r.wrong = 10;
    return r;
}

TEST(Progress, ChartsTheLastTwentyOldestFirstAndCountsTime) {
    Progress p;
    progress_start(p, today, "02trthai.txt");
    for (int i = 0; i < 25; ++i)
        progress_add(p,
                     practice(i % 2 ? "02trthai.txt" : "01trthai.txt", i, today - 9 + i / 3, 60));
    ChartEntry chart[progress_chart_size];
    ASSERT_EQ(progress_chart(p, chart), 20);
    EXPECT_EQ(chart[0].speed, 5);
    EXPECT_EQ(chart[19].speed, 24);
    EXPECT_EQ(chart[19].accuracy, 90);
    EXPECT_STREQ(chart[19].lesson, "01trthai.txt");
    // Days today-9 .. today-2 by threes: the last 7 days hold practices 9 to 24.
    EXPECT_EQ(p.seconds_all, 25 * 60);
    EXPECT_EQ(p.seconds_week, 16 * 60);
    EXPECT_EQ(p.seconds_today, 0);
    EXPECT_TRUE(p.lesson_seen);
    EXPECT_EQ(p.lesson_best, 23);
    EXPECT_EQ(p.lesson_latest, 23);
    EXPECT_EQ(p.lesson_count, 2);

    Progress few;
    progress_start(few, today, "09trthai.txt");
    progress_add(few, practice("01trthai.txt", 7, today, 30));
    EXPECT_EQ(progress_chart(few, chart), 1);
    EXPECT_EQ(few.seconds_today, 30);
    EXPECT_FALSE(few.lesson_seen);
}

TEST(Progress, WeakestKeysOverTheLastTenPractices) {
    Progress p;
    progress_start(p, today, "");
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

TEST(Progress, NetSpeedAsTheSpeedBarHasIt) {
    EXPECT_EQ(net_speed(100, 10, 0), 90);
    EXPECT_EQ(net_speed(100, 10, 2), 30);
    EXPECT_EQ(net_speed(10, 100, 2), -30);
}

} // namespace
