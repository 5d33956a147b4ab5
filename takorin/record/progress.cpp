/*
 * Sums up practice records in a Progress of fixed size, one record at a time. progress_start must
 * come first, since progress_add compares each record with the day and lesson it sets. Records are
 * expected oldest first, because the rings overwrite their oldest entry and the latest speed is
 * simply the last one added. progress_chart and progress_weakest then read the rings without
 * changing them.
 */
#include "takorin/record/progress.h"

#include <algorithm>
#include <cstring>

namespace takorin {

void progress_start(Progress& p, int64_t today, const char* current_lesson) {
    p = Progress{};
    p.today = today;
    std::strncpy(p.current_lesson, current_lesson ? current_lesson : "",
                 sizeof p.current_lesson - 1);
}

void progress_add(Progress& p, const PracticeRecord& r) {
    ++p.practices;
    ChartEntry& entry = p.chart[p.chart_next];
    p.chart_next = (p.chart_next + 1) % progress_chart_size;
    std::memcpy(entry.lesson, r.lesson, sizeof entry.lesson);
    entry.speed = r.speed;
    // The sum and the product are taken in 64 bits so that large counts cannot overflow. 47 right
    // and 3 wrong give 4700 / 50 = 94; fractions are cut off, and a record without keys gets 0.
    const int64_t keys = int64_t{r.right} + r.wrong;
    entry.accuracy = keys > 0 ? static_cast<int32_t>(100 * int64_t{r.right} / keys) : 0;

    const int64_t day = local_day(r.start);
    p.seconds_all += r.seconds;
    if (day == p.today) p.seconds_today += r.seconds;
    // The week is today and the six days before it: with today 100, days 94 to 100 count. A record
    // dated after today adds only to the overall time.
    if (day <= p.today && day > p.today - 7) p.seconds_week += r.seconds;

    if (std::strncmp(r.lesson, p.current_lesson, sizeof r.lesson) == 0) {
        p.lesson_best = p.lesson_seen ? std::max(p.lesson_best, r.speed) : r.speed;
        p.lesson_latest = r.speed;
        p.lesson_seen = true;
    }
    bool known = false;
    for (int i = 0; i < p.lesson_count && !known; ++i)
        known = std::strncmp(p.lessons[i], r.lesson, sizeof r.lesson) == 0;
    // Once the table is full, a new lesson is no longer stored or counted and only sets
    // lessons_more.
    if (!known && p.lesson_count < progress_lesson_room)
        std::memcpy(p.lessons[p.lesson_count++], r.lesson, sizeof r.lesson);
    else if (!known)
        p.lessons_more = true;

    std::memcpy(p.key_right[p.key_next], r.key_right, sizeof r.key_right);
    std::memcpy(p.key_wrong[p.key_next], r.key_wrong, sizeof r.key_wrong);
    p.key_next = (p.key_next + 1) % progress_key_span;
}

int progress_chart(const Progress& p, ChartEntry* out) {
    const int n = static_cast<int>(std::min<int64_t>(p.practices, progress_chart_size));
    // After 25 practices chart_next is 5 and n is 20, so the first index is (5 - 20 + 0 + 20) % 20
    // = 5, the oldest entry. Adding the size keeps the index from going negative.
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
    return weakest_keys(right, wrong, out);
}

int weakest_keys(const uint32_t* rights, const uint32_t* wrongs, WeakKey* out) {
    WeakKey keys[256];
    int n = 0;
    for (int code = 0; code < 256; ++code)
        if (wrongs[code] > 0 && rights[code] + wrongs[code] >= progress_min_attempts)
            keys[n++] = WeakKey{static_cast<uint8_t>(code), rights[code], wrongs[code]};
    // Largest wrong share first (compared without division), then the most missed.
    std::sort(keys, keys + n, [](const WeakKey& a, const WeakKey& b) {
        // Cross products compare the shares exactly: 3 wrong of 10 against 1 of 5 gives 3 * 5 = 15
        // and 1 * 10 = 10, so the first key is the weaker.
        const uint64_t left = uint64_t{a.wrong} * (b.right + b.wrong);
        const uint64_t right = uint64_t{b.wrong} * (a.right + a.wrong);
        if (left != right) return left > right;
        if (a.wrong != b.wrong) return a.wrong > b.wrong;
        // std::sort does not keep equal elements in order; the code as last test makes the result
        // the same each time.
        return a.code < b.code;
    });
    // The caller's array needs room for progress_key_count entries; fewer may be filled.
    n = std::min(n, progress_key_count);
    std::copy(keys, keys + n, out);
    return n;
}

// 250 right and 10 wrong with 2 counted minutes give 240 / 3 = 80. More wrong keys than right make
// it negative.
int32_t net_speed(int32_t right, int32_t wrong, int32_t minutes) {
    return (right - wrong) / (minutes + 1);
}

} // namespace takorin
