/*
 * Gathers one practice into a record and appends it to the log as a single line. record_begin
 * notes what is known at the start and marks the journal open; record_end closes it, adds the
 * counts and the per-key tables, formats the line and writes it. Both work on the one shared
 * journal, so an end without a begin does nothing, and a second begin discards a practice that was
 * not ended.
 */
#include "takorin/record/journal.h"

#include "platform/console.h"
#include "platform/files.h"
#include "takorin/record/progress.h"
#include "takorin/record/record_line.h"
#include "takorin/screen/failure.h"
#include "takorin/thai/lesson.h"
#include "takorin/thai/thai_code.h"

#include <cstring>

namespace takorin {

const char record_file_name[] = "takorin.log";

JournalState journal;

namespace {

// The first failure of a run is told, for a moment; practice goes on.
void tell_once(const char* cause) {
    if (journal.told) return;
    journal.told = true;
    passing_notice("The practice record cannot be written", cause);
}

} // namespace

// ThaiKey is tested first, so Kasammane matters only while Thai is typed.
RecordLayout typing_layout() {
    return !layout.ThaiKey    ? RecordLayout::english
           : layout.Kasammane ? RecordLayout::kedmanee
                              : RecordLayout::pattachote;
}

namespace {

// The offset a time is written with: none when the clock's zone is not known.
int16_t zone_offset() {
    return pc_utc_offset_known() ? static_cast<int16_t>(pc_utc_offset()) : offset_unknown;
}

} // namespace

void record_begin() {
    PracticeRecord& r = journal.record;
    r = PracticeRecord{};
    r.start = pc_time(nullptr);
    r.start_offset = zone_offset();
    // One byte less than the field is copied into a freshly cleared record, so a long name is cut
    // but still ends in a zero.
    if (lesson.file_name) std::strncpy(r.lesson, lesson.file_name, sizeof r.lesson - 1);
    r.layout = typing_layout();
    journal.open = true;
}

void record_end(const PracticeCounts& counts) {
    if (!journal.open) return;
    // Closed before the empty check, so a practice without keys is dropped for good and a repeated
    // call cannot write a second line.
    journal.open = false;
    if (counts.right == 0 && counts.wrong == 0) return;
    PracticeRecord& r = journal.record;
    r.end = pc_time(nullptr);
    r.end_offset = zone_offset();
    r.minutes_set = counts.minutes_set;
    r.seconds = counts.seconds;
    r.right = counts.right;
    r.wrong = counts.wrong;
    r.speed = net_speed(counts.right, counts.wrong, counts.minutes);
    if (lesson.pRight && lesson.pWrong) {
        std::memcpy(r.key_right, lesson.pRight, sizeof r.key_right);
        std::memcpy(r.key_wrong, lesson.pWrong, sizeof r.key_wrong);
    }
    const size_t n = format_record(r, journal.line);
    if (dos_append(record_file_name, record_header, std::strlen(record_header), journal.line, n) !=
        0)
        tell_once(dos_cause());
}

} // namespace takorin
