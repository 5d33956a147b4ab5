// One line of the learner's record (takorin.log): a practice that ended, as plain
// tab-separated text that a spreadsheet or a script reads without the program.
#pragma once
#include <cstddef>
#include <cstdint>

namespace takorin {

enum class RecordLayout : uint8_t { kedmanee, pattachote, english };

// The offset of a time written without one: the writer's local time, zone unknown.
constexpr int16_t offset_unknown = -32768;

struct PracticeRecord {
    int64_t start = 0, end = 0; // local wall-clock seconds since 1970-01-01
    // Local time minus UTC, in minutes, or offset_unknown.
    int16_t start_offset = 0, end_offset = 0;
    char lesson[16] = {}; // the lesson file's name
    RecordLayout layout = RecordLayout::kedmanee;
    int32_t minutes_set = 0;      // the practice time set
    int32_t seconds = 0;          // seconds practised
    int32_t right = 0, wrong = 0; // keys of the practice
    int32_t speed = 0;            // net keys a minute, as the speed bar has it
    uint16_t key_right[256] = {}; // right keys per character code
    uint16_t key_wrong[256] = {}; // wrong keys per expected character code
};

// The first line of a new record file: the names of the columns. The first column of
// every record is the format's version. Version 2 ends each line with a CRC-32 of all that
// comes before it (its last tab excluded), so that a line cut anywhere is told from a
// whole one; lines of version 1, which have no such field, are still read.
extern const char record_header[];
constexpr int record_version = 2;

// The largest counts a practice can have: more keys than a hand types in a day (a practice
// ends at its lesson's end, under 65535 right keys), longer than a practice left open for a
// year. A line beyond them is damage, not a practice, and the figures made from a line
// within them (a speed of at most 6,000,000, scaled to a chart's height) never overflow
// 32 bits.
constexpr int32_t record_max_keys = 1'000'000;
constexpr int32_t record_max_seconds = 366 * 24 * 3600;
constexpr int32_t record_max_minutes_set = 99 * 60 + 59;
// Room for the longest line format_record writes, its newline and a NUL included.
constexpr size_t record_line_room = 4608;

const char* layout_name(RecordLayout layout);
// The record as one line ending in a newline, into out (record_line_room bytes); returns
// its length.
size_t format_record(const PracticeRecord& record, char* out);
// The CRC-32 (as zlib and PNG have it) of SIZE bytes.
uint32_t record_crc32(const char* bytes, size_t size);
// Reads a line (without its newline). False for the header, a line of another version, a
// torn or damaged line, a line with a value no practice can have (no key typed, a net
// speed that right and wrong keys cannot give, a count beyond the limits above, a day
// the calendar has not): such a line is passed over, never half taken.
bool parse_record(const char* line, size_t length, PracticeRecord& record);

// Splits bytes into lines and hands each whole record to a callback. A last line without
// its newline (a write cut short) is not a record; a line too long to be one is skipped.
// Lines passed over are counted, the header and empty lines aside.
struct RecordSplitter {
    void (*on_record)(const PracticeRecord& record, void* context) = nullptr;
    void* context = nullptr;
    char line[record_line_room] = {};
    size_t length = 0;
    bool overlong = false;
    int64_t unreadable = 0; // lines that are no record
    PracticeRecord scratch;
};
void split_records(RecordSplitter& splitter, const char* bytes, size_t size);
// The end of the bytes: a last line without its newline is counted as unreadable.
void split_end(RecordSplitter& splitter);

// Local calendar day number (days since 1970-01-01) of a local wall-clock time.
int64_t local_day(int64_t local_seconds);
// The calendar date of a day number.
void civil_date(int64_t day, int& year, int& month, int& day_of_month);
// The reader's local day of a written time: the instant it names, in the reader's zone
// (reader_offset minutes ahead of UTC); a time of unknown offset is the reader's local time.
int64_t reader_day(int64_t local_seconds, int16_t offset, int reader_offset);

} // namespace takorin
