/*
 * Folds practice records one by one into a running summary, from which a recent-practice chart and
 * the weakest keys are read. progress_start must come first, then progress_add for each record,
 * oldest first, since the latest speed and the chart follow the order of the calls. The chart and
 * the key tables are rings in which a new entry replaces the oldest, while times, best speed and
 * lesson names build up over all records added.
 */
#include "takorin/record/progress.h"

#include "takorin/thai/thai_code.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace takorin {

const char drill_file_name[] = "drill.txt";

void progress_start(Progress& p, int64_t today, int reader_offset, const char* current_lesson,
                    int key_layout) {
    // Everything is reset here, so an offset_at function has to be set after this call.
    p = Progress{};
    p.today = today;
    p.reader_offset = reader_offset;
    p.key_layout = key_layout;
    std::strncpy(p.current_lesson, current_lesson ? current_lesson : "",
                 sizeof p.current_lesson - 1);
}

void progress_add(Progress& p, const PracticeRecord& r) {
    ++p.practices;
    ChartEntry& entry = p.chart[p.chart_next];
    p.chart_next = (p.chart_next + 1) % progress_chart_size;
    std::memcpy(entry.lesson, r.lesson, sizeof entry.lesson);
    // Worked out again from the counts: older lines hold the speed bar's figure.
    const int32_t speed = practice_speed(r.right, r.wrong, r.seconds);
    entry.speed = speed;
    const int64_t keys = int64_t{r.right} + r.wrong;
    // Rounded down: 199 right and 1 wrong give 99, and 100 needs a practice without a wrong key.
    entry.accuracy = keys > 0 ? static_cast<int32_t>(100 * int64_t{r.right} / keys) : 0;

    // The day on the reader's calendar; a practice dated later than today (a clock put
    // back since) still counts in the last 7 days.
    int64_t day = reader_day(r.start, r.start_offset, p.reader_offset);
    // With offset_at the start is first taken back to UTC, then moved by the reader's offset at
    // that very moment, which may differ from today's where clocks change with the season.
    if (p.offset_at && r.start_offset != offset_unknown) {
        const int64_t utc = r.start - int64_t{r.start_offset} * 60;
        day = local_day(utc + int64_t{p.offset_at(utc)} * 60);
    }
    entry.day = day;
    p.first_day = p.practices == 1 ? day : std::min(p.first_day, day);
    p.last_day = p.practices == 1 ? day : std::max(p.last_day, day);
    p.seconds_all += r.seconds;
    if (day == p.today) p.seconds_today += r.seconds;
    // With today 100 this takes days 94 to 100, seven with today, and later ones.
    if (day > p.today - 7) p.seconds_week += r.seconds;

    if (std::strncmp(r.lesson, p.current_lesson, sizeof r.lesson) == 0) {
        // The first practice of the lesson sets the best as it is, so a negative speed is not
        // hidden by the initial value.
        p.lesson_best = p.lesson_seen ? std::max(p.lesson_best, speed) : speed;
        p.lesson_latest = speed;
        p.lesson_seen = true;
    }
    // This ring advances only for practices of the chosen layout, so others do not push matching
    // ones out.
    if (p.key_layout == every_layout || p.key_layout == static_cast<int>(r.layout)) {
        std::memcpy(p.key_right[p.key_next], r.key_right, sizeof r.key_right);
        std::memcpy(p.key_wrong[p.key_next], r.key_wrong, sizeof r.key_wrong);
        p.key_next = (p.key_next + 1) % progress_key_span;
        ++p.key_practices;
    }
    // Drills have counted in everything above, but stay out of the list of lessons.
    if (is_drill(r.lesson)) {
        ++p.drills;
        return;
    }
    bool known = false;
    for (int i = 0; i < p.lesson_count && !known; ++i)
        known = std::strncmp(p.lessons[i], r.lesson, sizeof r.lesson) == 0;
    if (!known && p.lesson_count < progress_lesson_room)
        std::memcpy(p.lessons[p.lesson_count++], r.lesson, sizeof r.lesson);
    else if (!known)
        p.lessons_more = true;
}

// Copies the chart oldest first; out needs room for progress_chart_size entries. If the ring had 5
// slots, 7 practices would leave chart_next at 2, and the first slot read would be (2 - 5 + 0 + 5)
// % 5 = 2, the oldest. Adding the size keeps the index from going negative.
int progress_chart(const Progress& p, ChartEntry* out) {
    const int n = static_cast<int>(std::min<int64_t>(p.practices, progress_chart_size));
    for (int i = 0; i < n; ++i)
        out[i] = p.chart[(p.chart_next - n + i + progress_chart_size) % progress_chart_size];
    return n;
}

int progress_weakest(const Progress& p, WeakKey* out) {
    uint32_t right[256] = {}, wrong[256] = {};
    for (int code = 0; code < 256; ++code)
        for (int i = 0; i < progress_key_span; ++i) {
            right[code] += p.key_right[i][code];
            wrong[code] += p.key_wrong[i][code];
        }
    return weakest_keys(right, wrong, p.key_layout, out);
}

bool of_layout_language(uint8_t code, int key_layout) {
    if (key_layout == every_layout || code == ' ') return true; // Space is typed in both
    if (key_layout == static_cast<int>(RecordLayout::english))
        return code > 0x20 && code < 0x7F && code != grave;
    return code >= 0x80 && code != word_gap;
}

bool is_drill(const char* lesson) {
    return std::strncmp(lesson, drill_file_name, sizeof PracticeRecord{}.lesson) == 0;
}

// Keys never missed, or tried fewer than progress_min_attempts times, are left out. The result may
// be shorter than progress_key_count, so callers must use the returned number.
int weakest_keys(const uint32_t* rights, const uint32_t* wrongs, int key_layout, WeakKey* out) {
    WeakKey keys[256];
    int n = 0;
    for (int code = 0; code < 256; ++code)
        if (wrongs[code] > 0 && rights[code] + wrongs[code] >= progress_min_attempts &&
            of_layout_language(static_cast<uint8_t>(code), key_layout))
            keys[n++] = WeakKey{static_cast<uint8_t>(code), rights[code], wrongs[code]};
    // Largest wrong share first (compared without division), then the most missed.
    std::sort(keys, keys + n, [](const WeakKey& a, const WeakKey& b) {
        // Cross-multiplied shares: 3 wrong of 10 against 2 wrong of 10 compares 3 * 10 with 2 *
        // 10, so the first key leads. The products are 64-bit so that large counts do not
        // overflow.
        const uint64_t left = uint64_t{a.wrong} * (b.right + b.wrong);
        const uint64_t right = uint64_t{b.wrong} * (a.right + a.wrong);
        if (left != right) return left > right;
        if (a.wrong != b.wrong) return a.wrong > b.wrong;
        // The code settles full ties, so equal counts always come out in the same order.
        return a.code < b.code;
    });
    n = std::min(n, progress_key_count);
    std::copy(keys, keys + n, out);
    return n;
}

// 125 seconds become "2:05 min" and 3725 become "1:02 h", the odd seconds dropped.
void practice_time_text(int64_t seconds, char* out, size_t room) {
    if (seconds < 0) seconds = 0;
    if (seconds < 3600)
        std::snprintf(out, room, "%d:%02d min", static_cast<int>(seconds / 60),
                      static_cast<int>(seconds % 60));
    else
        std::snprintf(out, room, "%lld:%02d h", static_cast<long long>(seconds / 3600),
                      static_cast<int>(seconds / 60 % 60));
}

// The minute under way counts as whole: 300 right and 20 wrong after 1 full minute give 280 / 2 =
// 140.
int32_t net_speed(int32_t right, int32_t wrong, int32_t minutes) {
    return (right - wrong) / (minutes + 1);
}

int32_t practice_speed(int32_t right, int32_t wrong, int32_t seconds) {
    const int64_t net = (int64_t{right} - wrong) * 60;
    // The floor keeps a practice of a few seconds from showing a huge speed, and zero seconds from
    // dividing by zero.
    const int64_t speed = net / std::max(seconds, practice_speed_floor);
    return static_cast<int32_t>(std::clamp<int64_t>(speed, INT32_MIN, INT32_MAX));
}

} // namespace takorin
