// The teacher's report of a learner's record: a table per lesson, as text, CSV or a
// printable one-page HTML sheet with the charts drawn as inline SVG.
#pragma once
#include "takorin/record/progress.h"

#include <cstdint>
#include <map>
#include <string>

struct LessonSummary {
    int64_t practices = 0;
    int32_t best = 0, latest = 0;
    int64_t right = 0, wrong = 0, seconds = 0;
};

struct Report {
    std::map<std::string, LessonSummary> lessons;
    takorin::Progress progress; // the charts, the times and the weakest keys
    int64_t practices = 0;
    int64_t unreadable = 0; // lines passed over: cut short, damaged, of no practice
};

// Reads a record file's bytes into a report; today is the reader's local day the times
// count from, reader_offset the reader's minutes ahead of UTC.
void report_add_bytes(Report& report, takorin::RecordSplitter& splitter, const char* bytes,
                      size_t size);
void report_start(Report& report, takorin::RecordSplitter& splitter, int64_t today,
                  int reader_offset);
// Reads a record file through the splitter, to its end; only a plain file is read, so a
// FIFO or a device given by mistake never blocks or runs on without end.
bool read_record_file(const std::string& path, takorin::RecordSplitter& splitter,
                      std::string& error);
// The end of the bytes: the lines passed over are counted into the report.
void report_end(Report& report, takorin::RecordSplitter& splitter);
// "2 lines could not be read", or empty when every line could.
std::string report_unreadable(const Report& report);

// TEXT as a terminal, a spreadsheet or a page may show it: a control character (ESC, CR,
// NUL, DEL, the C1 controls) or a byte that is no UTF-8 becomes \xNN; the rest stays.
std::string printable(const std::string& text);

// The pieces the report is made of, for the teacher's server's pages too: a key's character
// as the learner reads it (a Thai mark on a dotted circle, a space named), text made safe
// inside HTML, a CSV field as spreadsheets read it (in quotes when it holds a comma, a
// quote or a line end; a formula's first character behind a quote mark); and a time of
// practice as the progress screen writes it ("1:30 min", "2:05 h").
std::string key_text(uint8_t code);
std::string practice_time(int64_t seconds);
std::string html_escape(const std::string& text);
std::string csv_field(const std::string& text);

std::string report_text(const Report& report);
std::string report_csv(const Report& report);
std::string report_html(const Report& report, const std::string& learner);
