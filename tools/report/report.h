// The teacher's report of a learner's record: a table per lesson, as text, CSV or a
// printable one-page HTML sheet with the charts drawn as inline SVG.
#pragma once
#include "takorin/record/progress.h"

#include <cstdint>
#include <map>
#include <string>

using namespace takorin;

struct LessonSummary {
    int64_t practices = 0;
    int32_t best = 0, latest = 0;
    int64_t right = 0, wrong = 0, seconds = 0;
};

struct Report {
    std::map<std::string, LessonSummary> lessons;
    Progress progress; // the charts, the times and the weakest keys
    int64_t practices = 0;
};

// Reads a record file's bytes into a report; today is the reader's local day the times
// count from, reader_offset the reader's minutes ahead of UTC.
void report_add_bytes(Report& report, RecordSplitter& splitter, const char* bytes, size_t size);
void report_start(Report& report, RecordSplitter& splitter, int64_t today, int reader_offset);

std::string report_text(const Report& report);
std::string report_csv(const Report& report);
std::string report_html(const Report& report, const std::string& learner);
