// The learner's record reader: any bytes, cut anywhere, give only whole records; each reads
// back the same after it is written again, and the figures and the report made from them
// stay within their bounds.
#include "takorin/record/progress.h"
#include "takorin/record/record_line.h"
#include "tools/report/report.h"

#include <cstdlib>
#include <cstring>

using namespace takorin;

namespace {

void same_when_written_again(const PracticeRecord& r, void* context) {
    static char line[record_line_room];
    const size_t n = format_record(r, line);
    if (n == 0 || n >= record_line_room || line[n - 1] != '\n') std::abort();
    PracticeRecord back;
    if (!parse_record(line, n - 1, back)) std::abort();
    if (back.start != r.start || back.end != r.end || back.start_offset != r.start_offset ||
        back.end_offset != r.end_offset || back.right != r.right || back.wrong != r.wrong ||
        back.speed != r.speed || back.seconds != r.seconds ||
        std::strcmp(back.lesson, r.lesson) != 0 ||
        std::memcmp(back.key_right, r.key_right, sizeof r.key_right) != 0 ||
        std::memcmp(back.key_wrong, r.key_wrong, sizeof r.key_wrong) != 0)
        std::abort();
    progress_add(*static_cast<Progress*>(context), r);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Progress progress;
    progress_start(progress, 10957, 420, "01trthai.txt", every_layout);
    static RecordSplitter splitter;
    splitter = RecordSplitter{};
    splitter.on_record = same_when_written_again;
    splitter.context = &progress;
    // The first byte says where the reads are cut, as a file read in pieces would be.
    const size_t cut = size > 0 ? data[0] % 64 + 1 : 1;
    const char* bytes = reinterpret_cast<const char*>(data);
    for (size_t i = 0; i < size; i += cut)
        split_records(splitter, bytes + i, size - i < cut ? size - i : cut);

    ChartEntry chart[progress_chart_size];
    const int n = progress_chart(progress, chart);
    if (n < 0 || n > progress_chart_size || n > progress.practices) std::abort();
    for (int i = 0; i < n; ++i)
        if (chart[i].accuracy < 0 || chart[i].accuracy > 100) std::abort();
    WeakKey weak[progress_key_count];
    const int k = progress_weakest(progress, weak);
    for (int i = 0; i < k; ++i)
        if (weak[i].wrong == 0 || weak[i].right + weak[i].wrong < progress_min_attempts)
            std::abort();

    static Report report;
    static RecordSplitter report_splitter;
    report_start(report, report_splitter, 10957, 420);
    report_add_bytes(report, report_splitter, bytes, size);
    if (report.practices != progress.practices) std::abort();
    if (report_html(report, "").find("</html>") == std::string::npos) std::abort();
    report_text(report);
    report_csv(report);
    return 0;
}
