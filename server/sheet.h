// What the teacher's pages show of a class: the class sheet (a row per learner), a
// learner's practices, the keys most of the class misses; over a range of instants.
#pragma once
#include "server/roster.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace takorin_class {

struct DateRange {
    int64_t from = std::numeric_limits<int64_t>::min() / 2; // first instant within
    int64_t to = std::numeric_limits<int64_t>::max() / 2;   // first instant past it
    std::string from_text, to_text; // as given, YYYY-MM-DD (local days, "to" included)
};
// Reads from and to (either may be empty); false with the reason for a date that is not
// YYYY-MM-DD or a range that ends before it begins.
bool parse_range(const std::string& from, const std::string& to, DateRange& range,
                 std::string& why);
// The first instant of this week (Monday, 00:00 local time).
int64_t week_start(int64_t now);

constexpr int sheet_weak_keys = 3;

struct SheetRow {
    Learner learner;
    int64_t week_seconds = 0, all_seconds = 0, practices = 0;
    std::string highest_lesson; // the lesson of the highest number practised
    int64_t latest_speed = 0, best_speed = 0;
    int accuracy = -1;         // right keys in percent of all keys; -1 without a key
    std::vector<uint8_t> weak; // the weakest keys of the last practices, weakest first
};

std::vector<SheetRow> class_sheet(Store& store, int64_t class_id, const DateRange& range,
                                  int64_t week_from);
// Sorts by one of the columns: name, week, all, practices, lesson, latest, best, accuracy
// (an unknown one sorts by name); ties by name.
void sort_sheet(std::vector<SheetRow>& rows, const std::string& column, bool descending);
// The sheet for a spreadsheet (a name that a spreadsheet would take for a formula is
// given a leading quote mark, as the report's CSV does).
std::string sheet_csv(const std::vector<SheetRow>& rows);

struct PracticeRow {
    std::string id, lesson, layout;
    int64_t started = 0, seconds = 0, right = 0, wrong = 0, speed = 0;
    // started is the PC's clock; placed the server's (see practice_placed), by which the
    // practices are ordered and counted; received, when it arrived.
    int64_t placed = 0, received = 0;
};
std::vector<PracticeRow> learner_practices(Store& store, int64_t learner, const DateRange& range);
// The weakest keys of a learner's last practices within the range, weakest first.
std::vector<uint8_t> learner_weak_keys(Store& store, int64_t learner, const DateRange& range);
// The learner's practices as the lines of a record, for the report's printable sheet.
std::string learner_record(Store& store, int64_t learner, const DateRange& range);

struct ClassKey {
    uint8_t code = 0;
    int learners = 0;              // learners who have it among their weakest keys
    uint32_t right = 0, wrong = 0; // over those learners' last practices
};
struct LayoutKeys {
    std::string layout;         // Kedmanee, Pattachote, English
    int learners = 0;           // learners with practices of this layout
    std::vector<ClassKey> keys; // most learners first
};
std::vector<LayoutKeys> class_weak_keys(Store& store, int64_t class_id, const DateRange& range);

} // namespace takorin_class
