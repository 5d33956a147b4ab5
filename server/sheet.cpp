/*
 * Turns stored practices into what a teacher sees: a class sheet and its CSV, one learner's
 * practices and record, and the keys a class misses by layout. Totals come from SQL over the whole
 * range, while weakest keys come from the latest record lines, parsed by add_line into key counts
 * that weakest then ranks. parse_range and week_start give the instants that bound the queries,
 * the start included and the end excluded. class_sheet returns its rows by name, and sort_sheet
 * can reorder them in place.
 */
#include "server/sheet.h"

#include "takorin/record/progress.h"
#include "takorin/record/record_line.h"
#include "tools/report/report.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <map>

namespace takorin_class {

namespace {

// The instant local midnight of a civil date starts.
bool local_midnight(const std::string& text, int64_t& instant) {
    // The shape is checked first, so that std::stoi below gets nothing but digits and cannot
    // throw.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return false;
    std::tm t{};
    t.tm_year = std::stoi(text.substr(0, 4)) - 1900;
    t.tm_mon = std::stoi(text.substr(5, 2)) - 1;
    t.tm_mday = std::stoi(text.substr(8, 2));
    t.tm_isdst = -1;
    // mktime rewrites t with the normalised date, so the fields asked for are kept to compare.
    // 2023-04-31 comes back as 1 May, month 4 against 3; month 00 passes the next check as -1 but
    // comes back as December of the year before. Both are refused.
    const int year = t.tm_year, month = t.tm_mon, day = t.tm_mday;
    if (t.tm_year < 0 || month > 11 || day < 1) return false;
    const std::time_t made = std::mktime(&t);
    // A day the calendar has not (31 April) comes back as another.
    if (made == -1 || t.tm_year != year || t.tm_mon != month || t.tm_mday != day) return false;
    instant = static_cast<int64_t>(made);
    return true;
}

// Last practices of each learner (or each learner and layout) within the range, latest
// first: the weakest keys are taken from these, as the progress screen takes them.
Rows recent_lines(Store& store, const char* sql, int64_t owner, const DateRange& range) {
    // The statement must have four placeholders in this order: learner, start, end, LIMIT.
    return store_run(store, sql,
                     {owner, range.from, range.to, int64_t{takorin::progress_key_span}});
}

struct KeyCounts {
    uint32_t right[256] = {}, wrong[256] = {};
};

// A line that does not parse adds no keys and stops nothing, but its practice still counts in the
// SQL totals and takes a place under the LIMIT.
void add_line(KeyCounts& counts, const std::string& line) {
    takorin::PracticeRecord record;
    if (!takorin::parse_record(line.data(), line.size(), record)) return;
    for (int c = 0; c < 256; ++c) {
        counts.right[c] += record.key_right[c];
        counts.wrong[c] += record.key_wrong[c];
    }
}

// The weakest keys of the counts, of a layout's language (every_layout: of any).
std::vector<uint8_t> weakest(const KeyCounts& counts, size_t most,
                             int layout = takorin::every_layout) {
    takorin::WeakKey weak[takorin::progress_key_count];
    const int n = takorin::weakest_keys(counts.right, counts.wrong, layout, weak);
    std::vector<uint8_t> out;
    for (int i = 0; i < n && out.size() < most; ++i) out.push_back(weak[i].code);
    return out;
}

// "07trthai.txt" gives 7. A name without two leading digits, the empty one included, gives -1 and
// so sorts below lesson 00.
int lesson_number(const std::string& lesson) {
    return lesson.size() >= 2 && lesson[0] >= '0' && lesson[0] <= '9' && lesson[1] >= '0' &&
                   lesson[1] <= '9'
               ? (lesson[0] - '0') * 10 + (lesson[1] - '0')
               : -1;
}

} // namespace

bool parse_range(const std::string& from, const std::string& to, DateRange& range,
                 std::string& why) {
    // Starting from the defaults leaves the range open at an end whose date is empty.
    range = DateRange{};
    range.from_text = from;
    range.to_text = to;
    if (!from.empty() && !local_midnight(from, range.from)) {
        why = "the first day is not a date (YYYY-MM-DD)";
        return false;
    }
    if (!to.empty()) {
        int64_t last = 0;
        if (!local_midnight(to, last)) {
            why = "the last day is not a date (YYYY-MM-DD)";
            return false;
        }
        // The day after the last one, at its own midnight (a day may have 23 or 25 hours).
        std::time_t next = static_cast<std::time_t>(last + 36 * 3600);
        // 36 hours after midnight is near noon of the next day: 12:00 as a rule, 13:00 after a day
        // of 23 hours, 11:00 after one of 25. Clearing the time therefore lands on the right date,
        // which adding 24 hours would miss after the long day.
        std::tm t{};
        localtime_r(&next, &t);
        t.tm_hour = t.tm_min = t.tm_sec = 0;
        t.tm_isdst = -1;
        range.to = static_cast<int64_t>(std::mktime(&t));
    }
    // The same day given twice passes, since the end is already the next midnight.
    if (range.to <= range.from) {
        why = "the range ends before it begins";
        return false;
    }
    return true;
}

int64_t week_start(int64_t now) {
    std::time_t at = static_cast<std::time_t>(now);
    std::tm t{};
    localtime_r(&at, &t);
    // tm_wday counts from Sunday as 0, so Wednesday (3) goes back 2 days and Sunday 6. The day may
    // fall to zero or below, as when Wednesday is the 1st; mktime carries that into the month
    // before.
    t.tm_mday -= (t.tm_wday + 6) % 7; // back to Monday
    t.tm_hour = t.tm_min = t.tm_sec = 0;
    t.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&t));
}

// The range is tested in the join and not in WHERE, so a learner without practices in it still
// gets a row of zeros. week_from is bound first because its placeholder stands in the SELECT list.
// The week's seconds are summed within the range too, so a range that ended before this week gives
// 0.
std::vector<SheetRow> class_sheet(Store& store, int64_t class_id, const DateRange& range,
                                  int64_t week_from) {
    // The highest lesson: lesson names begin with their number ("07trthai.txt"); a drill's
    // does not and is left out.
    const Rows totals =
        store_run(store,
                  "SELECT l.id, l.name, COUNT(p.uid), COALESCE(SUM(p.seconds), 0),"
                  " COALESCE(SUM(CASE WHEN p.placed >= ? THEN p.seconds ELSE 0 END), 0),"
                  " COALESCE(MAX(p.speed), 0), COALESCE(SUM(p.right_keys), 0),"
                  " COALESCE(SUM(p.wrong_keys), 0),"
                  " MAX(CASE WHEN p.lesson >= '00' AND p.lesson < '9:' THEN p.lesson END)"
                  " FROM learners l LEFT JOIN practices p"
                  " ON p.learner = l.id AND p.placed >= ? AND p.placed < ?"
                  " WHERE l.class = ? GROUP BY l.id, l.name ORDER BY l.name, l.id",
                  {week_from, range.from, range.to, class_id});
    std::vector<SheetRow> rows;
    for (const Row& r : totals.rows) {
        SheetRow row;
        row.learner = Learner{to_int(r[0]), class_id, r[1]};
        row.practices = to_int(r[2]);
        row.all_seconds = to_int(r[3]);
        row.week_seconds = to_int(r[4]);
        row.best_speed = to_int(r[5]);
        const int64_t right = to_int(r[6]), wrong = to_int(r[7]);
        // Rounds down: 187 right and 13 wrong give 18700 / 200 = 93, and 100 means no wrong key at
        // all. Without keys the -1 stays, which also avoids a division by zero.
        if (right + wrong > 0) row.accuracy = static_cast<int>(100 * right / (right + wrong));
        // Without a numbered lesson MAX is NULL, which reads as an empty string.
        row.highest_lesson = r[8];
        if (row.practices > 0) {
            // The latest speed and the weakest keys, from the learner's last practices.
            const Rows recent = recent_lines(store,
                                             "SELECT line, speed FROM practices WHERE learner = ?"
                                             " AND placed >= ? AND placed < ?"
                                             " ORDER BY placed DESC, uid DESC LIMIT ?",
                                             row.learner.id, range);
            KeyCounts counts;
            for (const Row& p : recent.rows) add_line(counts, p[0]);
            // The rows come latest first, with uid deciding between equal instants, so the first
            // holds the latest speed.
            if (!recent.rows.empty()) row.latest_speed = to_int(recent.rows[0][1]);
            row.weak = weakest(counts, sheet_weak_keys);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The key is 0 for "name" and for an unknown column, which leaves the order to the names. Ties in
// another column stay in ascending name order even when descending is set: two learners with a
// best speed of 40 come A before B either way. Learners of the same name keep the order they came
// in.
void sort_sheet(std::vector<SheetRow>& rows, const std::string& column, bool descending) {
    auto key = [&](const SheetRow& r) -> int64_t {
        if (column == "week") return r.week_seconds;
        if (column == "all") return r.all_seconds;
        if (column == "practices") return r.practices;
        if (column == "lesson") return lesson_number(r.highest_lesson);
        if (column == "latest") return r.latest_speed;
        if (column == "best") return r.best_speed;
        if (column == "accuracy") return r.accuracy;
        return 0;
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const SheetRow& a, const SheetRow& b) {
        const int64_t ka = key(a), kb = key(b);
        if (ka != kb) return descending ? ka > kb : ka < kb;
        const int by_name = a.learner.name.compare(b.learner.name);
        return column == "name" && descending ? by_name > 0 : by_name < 0;
    });
}

// The fields must follow the order of the heading. An unknown accuracy is left empty, so that -1
// is not taken for a percentage, and the weakest keys share one field with spaces between them.
std::string sheet_csv(const std::vector<SheetRow>& rows) {
    std::string out = "learner,seconds this week,seconds in all,practices,highest lesson,"
                      "latest net speed,best net speed,accuracy %,weakest keys\n";
    for (const SheetRow& r : rows) {
        const std::string& name = r.learner.name;
        std::string weak;
        for (uint8_t code : r.weak) {
            if (!weak.empty()) weak += ' ';
            weak += key_text(code);
        }
        out += csv_field(name) + "," + std::to_string(r.week_seconds) + "," +
               std::to_string(r.all_seconds) + "," + std::to_string(r.practices) + "," +
               csv_field(r.highest_lesson) + "," + std::to_string(r.latest_speed) + "," +
               std::to_string(r.best_speed) + "," +
               (r.accuracy < 0 ? std::string() : std::to_string(r.accuracy)) + "," +
               csv_field(weak) + "\n";
    }
    return out;
}

// Each row is filled by position, so the SELECT list must keep the order of PracticeRow's members.
std::vector<PracticeRow> learner_practices(Store& store, int64_t learner, const DateRange& range) {
    const Rows rows = store_run(store,
                                "SELECT uid, lesson, layout, started, seconds, right_keys,"
                                " wrong_keys, speed, placed, received FROM practices"
                                " WHERE learner = ? AND placed >= ? AND placed < ?"
                                " ORDER BY placed, uid",
                                {learner, range.from, range.to});
    std::vector<PracticeRow> out;
    for (const Row& r : rows.rows)
        out.push_back({r[0], r[1], r[2], to_int(r[3]), to_int(r[4]), to_int(r[5]), to_int(r[6]),
                       to_int(r[7]), to_int(r[8]), to_int(r[9])});
    return out;
}

// Mixes the learner's layouts and returns up to progress_key_count keys, where the class sheet
// stops at sheet_weak_keys.
std::vector<uint8_t> learner_weak_keys(Store& store, int64_t learner, const DateRange& range) {
    const Rows recent = recent_lines(store,
                                     "SELECT line FROM practices WHERE learner = ? AND placed >= ?"
                                     " AND placed < ? ORDER BY placed DESC, uid DESC LIMIT ?",
                                     learner, range);
    KeyCounts counts;
    for (const Row& r : recent.rows) add_line(counts, r[0]);
    return weakest(counts, takorin::progress_key_count);
}

// Oldest first, with the stored lines unchanged; a learner without practices in the range gets the
// header alone.
std::string learner_record(Store& store, int64_t learner, const DateRange& range) {
    const Rows rows = store_run(store,
                                "SELECT line FROM practices WHERE learner = ? AND placed >= ?"
                                " AND placed < ? ORDER BY placed, uid",
                                {learner, range.from, range.to});
    std::string text = takorin::record_header;
    for (const Row& r : rows.rows) text += r[0] + "\n";
    return text;
}

// Works in two passes: key counts are gathered by layout and learner, then each learner's weakest
// keys are tallied for the layout. The LIMIT applies to each layout apart, so a learner who
// changed layouts is judged on the latest practices of both.
std::vector<LayoutKeys> class_weak_keys(Store& store, int64_t class_id, const DateRange& range) {
    std::map<std::string, std::map<int64_t, KeyCounts>> by_layout;
    for (const Learner& learner : learners_of(store, class_id)) {
        // These names key by_layout and must equal what layout_name returns below, or the second
        // pass finds no counts.
        for (const char* layout : {"Kedmanee", "Pattachote", "English"}) {
            const Rows recent = store_run(
                store,
                "SELECT line FROM practices WHERE learner = ? AND layout = ? AND placed >= ?"
                " AND placed < ? ORDER BY placed DESC, uid DESC LIMIT ?",
                {learner.id, std::string(layout), range.from, range.to,
                 int64_t{takorin::progress_key_span}});
            // Skipping here makes no entry in by_layout, so the layout's learner count leaves this
            // learner out.
            if (recent.rows.empty()) continue;
            KeyCounts& counts = by_layout[layout][learner.id];
            for (const Row& r : recent.rows) add_line(counts, r[0]);
        }
    }
    std::vector<LayoutKeys> out;
    for (auto layout : {takorin::RecordLayout::kedmanee, takorin::RecordLayout::pattachote,
                        takorin::RecordLayout::english}) {
        LayoutKeys keys;
        keys.layout = takorin::layout_name(layout);
        std::map<uint8_t, ClassKey> found;
        // The lookup makes an empty entry for a layout nobody practised, so the result still has
        // its LayoutKeys, with 0 learners.
        for (const auto& [learner, counts] : by_layout[keys.layout]) {
            ++keys.learners;
            for (uint8_t code :
                 weakest(counts, takorin::progress_key_count, static_cast<int>(layout))) {
                // Adds the counts of just those learners who have the key among their weakest; the
                // others' good typing does not dilute them.
                ClassKey& k = found[code];
                k.code = code;
                ++k.learners;
                k.right += counts.right[code];
                k.wrong += counts.wrong[code];
            }
        }
        for (const auto& [code, k] : found) keys.keys.push_back(k);
        // Shares are compared by cross-multiplying, without rounding or dividing by zero. With
        // equal learners, 2 wrong of 5 comes before 3 wrong of 10, since 2 × 10 exceeds 3 × 5.
        std::sort(keys.keys.begin(), keys.keys.end(), [](const ClassKey& a, const ClassKey& b) {
            if (a.learners != b.learners) return a.learners > b.learners;
            // Then the larger share of wrong keys.
            return uint64_t{a.wrong} * (b.right + b.wrong) >
                   uint64_t{b.wrong} * (a.right + a.wrong);
        });
        out.push_back(std::move(keys));
    }
    return out;
}

} // namespace takorin_class
