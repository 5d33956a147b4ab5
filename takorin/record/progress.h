// What the progress screen and the teacher's report show, gathered from the learner's
// record one practice at a time, so that a record of any length needs the same memory.
#pragma once
#include "takorin/record/record_line.h"

#include <cstdint>

namespace takorin {

constexpr int progress_chart_size = 20; // practices in the two charts
constexpr int progress_key_span = 10;   // practices the weakest keys are taken from
constexpr int progress_key_count = 10;  // weakest keys shown
constexpr int progress_min_attempts = 5;
constexpr int progress_lesson_room = 64; // distinct lessons counted

struct ChartEntry {
    char lesson[16];
    int32_t speed;
    int32_t accuracy; // right keys in percent of all keys, 0-100
};

struct WeakKey {
    uint8_t code;
    uint32_t right, wrong;
};

struct Progress {
    // Set before the first record: the day "today" is, and the lesson practised now.
    int64_t today = 0;
    char current_lesson[16] = {};

    int64_t practices = 0;
    ChartEntry chart[progress_chart_size] = {}; // a ring: the latest at chart_next - 1
    int chart_next = 0;
    int64_t seconds_today = 0, seconds_week = 0, seconds_all = 0;
    bool lesson_seen = false; // the current lesson has a practice
    int32_t lesson_best = 0, lesson_latest = 0;
    char lessons[progress_lesson_room][16] = {};
    int lesson_count = 0;      // distinct lessons practised (up to progress_lesson_room)
    bool lessons_more = false; // more lessons than that
    // Per-key counts of the last practices, a ring like the chart's.
    uint16_t key_right[progress_key_span][256] = {};
    uint16_t key_wrong[progress_key_span][256] = {};
    int key_next = 0;
};

void progress_start(Progress& progress, int64_t today, const char* current_lesson);
void progress_add(Progress& progress, const PracticeRecord& record);
// The chart's practices, oldest first; returns how many (at most progress_chart_size).
int progress_chart(const Progress& progress, ChartEntry* out);
// The weakest keys, weakest first: the largest share of wrong keys over the last
// practices, of keys tried at least progress_min_attempts times and missed at least once.
int progress_weakest(const Progress& progress, WeakKey* out);
// The same choice over any counts of right and wrong keys per code (a practice's own).
int weakest_keys(const uint32_t* right, const uint32_t* wrong, WeakKey* out);
// Net speed of a practice: (right - wrong) / (minutes counted + 1), the speed bar's figure.
int32_t net_speed(int32_t right, int32_t wrong, int32_t minutes);

} // namespace takorin
