// The learner's record as the teacher's report, for the web page's two download buttons:
// the same sheet and CSV that takorin-report makes from takorin.log. The page calls it by
// name (the program's exported functions, platform/web/CMakeLists.txt).
#include "platform/backend.h"
#include "takorin/record/record_line.h"
#include "tools/report/report.h"

#include <cstdio>
#include <ctime>
#include <string>

using namespace takorin;

namespace {

// The browser's minutes ahead of UTC at an instant, by its zone's rules.
int offset_at(int64_t utc_seconds) {
    const std::time_t t = static_cast<std::time_t>(utc_seconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return backend::utc_offset_minutes();
    return static_cast<int>(local.tm_gmtoff / 60);
}

} // namespace

extern "C" const char* web_report(int html) {
    static std::string text;
    static Report report;
    static RecordSplitter splitter;
    report_start(report, splitter, local_day(backend::now_ms() / 1000),
                 backend::utc_offset_minutes());
    report.progress.offset_at = offset_at;
    if (std::FILE* f = std::fopen("takorin.log", "rb")) { // the program's own folder
        static char chunk[4096];
        size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
            report_add_bytes(report, splitter, chunk, n);
        std::fclose(f);
    }
    text = html ? report_html(report, "") : report_csv(report);
    return text.c_str();
}
