// What the progress screen and the teacher's report show, gathered from the learner's
// record one practice at a time, so that a record of any length needs the same memory.
#pragma once
#include "takorin/record/record_line.h"

#include <cstddef>
#include <cstdint>

namespace takorin {

constexpr int progress_chart_size = 20; // practices in the two charts
constexpr int progress_key_span = 10;   // practices the weakest keys are taken from
constexpr int progress_key_count = 10;  // weakest keys shown
constexpr int progress_min_attempts = 5;
constexpr int progress_lesson_room = 64; // distinct lessons counted

struct ChartEntry {
    char lesson[16];
    int64_t day; // the reader's day it began
    int32_t speed;
    int32_t accuracy; // right keys in percent of all keys, 0-100
};

struct WeakKey {
    uint8_t code;
    uint32_t right, wrong;
};

// The drill of the weak keys' name in the record and the file-name box.
extern const char drill_file_name[]; // "drill.txt"

// The practices the weakest keys are taken from: those of one layout (a RecordLayout), or all.
constexpr int every_layout = -1;

struct Progress {
    // Set before the first record: the day "today" is, the reader's offset from UTC in
    // minutes (a record's times are counted on the reader's days), the lesson practised now
    // and the layout whose practices give the weakest keys.
    int64_t today = 0;
    int reader_offset = 0;
    // The reader's offset at a UTC instant (seconds since 1970), where the reader knows its
    // zone's rules: a practice of the summer is counted on its summer day in the winter.
    // Without it every time is taken at reader_offset.
    int (*offset_at)(int64_t utc_seconds) = nullptr;
    char current_lesson[16] = {};
    int key_layout = every_layout;

    int64_t practices = 0;                      // drills included
    int64_t first_day = 0, last_day = 0;        // of the practices, on the reader's calendar
    int64_t drills = 0;                         // practices of the drill of the weak keys
    ChartEntry chart[progress_chart_size] = {}; // a ring: the latest at chart_next - 1
    int chart_next = 0;
    int64_t seconds_today = 0, seconds_week = 0, seconds_all = 0;
    bool lesson_seen = false; // the current lesson has a practice
    int32_t lesson_best = 0, lesson_latest = 0;
    char lessons[progress_lesson_room][16] = {};
    int lesson_count = 0; // distinct lessons practised, drills not (up to progress_lesson_room)
    bool lessons_more = false; // more lessons than that
    // Per-key counts of the last practices of key_layout, a ring like the chart's.
    uint16_t key_right[progress_key_span][256] = {};
    uint16_t key_wrong[progress_key_span][256] = {};
    int key_next = 0;
    int64_t key_practices = 0;
};

void progress_start(Progress& progress, int64_t today, int reader_offset,
                    const char* current_lesson, int key_layout);
void progress_add(Progress& progress, const PracticeRecord& record);
// The chart's practices, oldest first; returns how many (at most progress_chart_size).
int progress_chart(const Progress& progress, ChartEntry* out);
// The weakest keys, weakest first: the largest share of wrong keys over the last
// practices of key_layout, of keys tried at least progress_min_attempts times and missed
// at least once, and of that layout's language (Thai characters for a Thai layout).
int progress_weakest(const Progress& progress, WeakKey* out);
// The same choice over any counts of right and wrong keys per code (a practice's own),
// of the language of a layout (every_layout: any character).
int weakest_keys(const uint32_t* right, const uint32_t* wrong, int layout, WeakKey* out);
// Whether a character is one of the language a layout types, Space in each (every_layout:
// any).
bool of_layout_language(uint8_t code, int layout);
bool is_drill(const char* lesson);

// A practice time as a learner reads it: "m:ss min" under an hour ("0:36 min"), else
// "h:mm h" ("2:05 h"); into out (16 bytes suffice).
void practice_time_text(int64_t seconds, char* out, size_t room);

// The speed bar's figure: (right - wrong) / (minutes counted + 1).
int32_t net_speed(int32_t right, int32_t wrong, int32_t minutes);
// A practice's speed in net keys a minute, (right - wrong) * 60 / seconds; a practice of
// less than practice_speed_floor seconds counts as one of that length, so that a burst of
// a few keys does not read as a speed no one keeps.
constexpr int32_t practice_speed_floor = 10;
int32_t practice_speed(int32_t right, int32_t wrong, int32_t seconds);

} // namespace takorin
