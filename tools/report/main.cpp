// takorin-report: a learner's record as a table per lesson, as CSV for a spreadsheet, or as
// a printable one-page result sheet.
#include "platform/data_dirs.h"
#include "takorin/record/record_line.h"
#include "tools/files/replace_file.h"
#include "tools/report/class_report.h"
#include "tools/report/report.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace takorin;

namespace {

const char usage[] = "usage: takorin-report [--csv | --html FILE] [RECORD]\n"
                     "       takorin-report --class DIR [--csv | --html FILE]\n"
                     "  RECORD  a learner's takorin.log (default: the learner's folder,\n"
                     "          $XDG_DATA_HOME/takorin or ~/.local/share/takorin)\n"
                     "  --csv   the table per lesson as CSV on standard output\n"
                     "  --html FILE  a printable one-page result sheet with its charts\n"
                     "               (FILE - : on standard output)\n"
                     "  --class DIR  the class sheet of every DIR/NAME/takorin.log, a learner\n"
                     "               a folder, as the teacher's server shows it\n";

// A message on standard error; a path in it (a name given, a folder of the environment) is
// shown with its control characters escaped, never sent to the terminal as they are.
int fail(const std::string& message, int status = 1) {
    // The message is cut at its newlines, each piece is escaped by itself and the newline put
    // back; escaping it whole would spoil the line breaks of the usage text. For "a\nb" the pieces
    // are 0-1 and 2-3, then at becomes 4 and the loop ends.
    std::string shown;
    for (size_t at = 0; at <= message.size();) {
        // With no newline left, find gives npos and std::min turns it into the end of the message.
        const size_t end = std::min(message.find('\n', at), message.size());
        shown += printable(message.substr(at, end - at)) + (end < message.size() ? "\n" : "");
        at = end + 1;
    }
    std::fprintf(stderr, "takorin-report: %s\n", shown.c_str());
    // Handing the status back lets a caller write "return fail(...)"; status 0 serves for a remark
    // after which the work goes on.
    return status;
}

// The reader's minutes ahead of UTC now.
int reader_offset() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC: Bangkok's 25200 gives 420.
    return static_cast<int>(local.tm_gmtoff / 60);
}

// The reader's minutes ahead of UTC at an instant, by the zone's rules.
int offset_at(int64_t utc_seconds) {
    // Differs from reader_offset where clocks change: in Berlin a January practice gets 60 and a
    // July one 120, whenever the report is made. An instant localtime_r cannot convert falls back
    // to the present offset.
    const std::time_t t = static_cast<std::time_t>(utc_seconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return reader_offset();
    return static_cast<int>(local.tm_gmtoff / 60);
}

// The offset is added before the day is taken, so the day turns at local midnight: at 18:00 UTC
// with 420 minutes it is 01:00 of the next day.
int64_t today() {
    return local_day(static_cast<int64_t>(std::time(nullptr)) + int64_t{reader_offset()} * 60);
}

// The order matters: report_start ties the report to the splitter before any line is read, and
// report_end comes after the last. On failure report_end is not reached, so the report is
// unfinished and must not be printed.
bool read_record(const std::string& path, Report& report, std::string& error) {
    RecordSplitter splitter;
    report_start(report, splitter, today(), reader_offset());
    // Set before the file is read, so that it is in place when the first practice arrives.
    report.progress.offset_at = offset_at;
    if (!read_record_file(path, splitter, error)) return false;
    report_end(report, splitter);
    return true;
}

// Writes TEXT to FILE (kept as takorin-lesson keeps a lesson's mode), or to standard output
// for "" and "-".
int write_out(const std::string& file, const std::string& text) {
    std::string error;
    if (!file.empty() && file != "-") {
        if (!replace_file(file, text, false, error)) return fail(file + ": " + error);
        return 0;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    // Output is buffered, so a full disk or closed pipe may show only at the flush; ferror also
    // catches a write that failed earlier.
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return fail(std::string("cannot write the report: ") + std::strerror(errno));
    return 0;
}

// The call into class_report is compiled only with TAKORIN_CLASS_SHEET, so a build without SQLite
// still links and answers --class with a plain refusal.
int class_sheet(const std::string& dir, bool csv, const std::string& html) {
#ifdef TAKORIN_CLASS_SHEET
    std::string sheet, error;
    std::vector<std::string> notes;
    if (!class_report(dir,
                      !html.empty() ? SheetFormat::html
                      : csv         ? SheetFormat::csv
                                    : SheetFormat::text,
                      sheet, notes, error))
        return fail(error);
    // Notes go to standard error, which keeps them out of a sheet sent to standard output. Their
    // status is dropped: a folder passed over does not make the run fail.
    for (const std::string& note : notes) fail(note, 0);
    return write_out(html, sheet);
#else
    (void)csv;
    (void)html;
    // dir is used in the message, so only the other two parameters need the void casts against
    // unused warnings.
    return fail(dir + ": this takorin-report was built without the class sheet (it needs "
                      "SQLite and the libraries takorin-class is built with)");
#endif
}

} // namespace

int main(int argc, char** argv) {
    bool csv = false;
    std::string html, record, class_dir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Tested before the options themselves, so that --help or --version among other arguments
        // is refused with 2 instead of quietly dropping the rest.
        if ((arg == "--help" || arg == "--version") && argc > 2)
            return fail(arg + " takes nothing beside it\n" + usage, 2);
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage, stdout);
            // Help that could not be written is a failure too, so the exit status depends on the
            // flush.
            return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : fail("cannot write");
        } else if (arg == "--version") {
            // The version is joined to the text as adjacent literals, so TAKORIN_VERSION must be
            // defined as a quoted string.
            std::puts("takorin-report " TAKORIN_VERSION);
            return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : fail("cannot write");
        } else if (arg == "--csv") {
            csv = true;
        } else if (arg == "--html") {
            // Steps on to the option's value; reaching argc means the option came last. The value
            // is taken as it is, which lets "--html -" through although a lone "-" elsewhere is an
            // unknown option.
            if (++i == argc) return fail(std::string("--html needs a file\n") + usage, 2);
            html = argv[i];
        } else if (arg == "--class") {
            if (++i == argc) return fail(std::string("--class needs a folder\n") + usage, 2);
            class_dir = argv[i];
        } else if (!arg.empty() && arg[0] == '-') {
            return fail("unknown option " + arg + "\n" + usage, 2);
        } else if (record.empty()) {
            record = arg;
        } else {
            return fail(std::string("one record at a time\n") + usage, 2);
        }
    }
    // Clashes are checked after the loop, so the order of the arguments makes no difference.
    if (csv && !html.empty()) return fail(std::string("--csv or --html, not both\n") + usage, 2);
    if (!class_dir.empty() && !record.empty())
        return fail(std::string("--class or a record, not both\n") + usage, 2);
    if (!class_dir.empty()) return class_sheet(class_dir, csv, html);
    // An empty string stands for "not given" here, as it does for html and class_dir.
    if (record.empty()) {
        const std::string dir = data_dirs::learner_dir();
        if (dir.empty()) return fail("no learner's folder: name the record file");
        record = dir + "/takorin.log";
    }
    Report report;
    std::string error;
    if (!read_record(record, report, error)) return fail(error);
    // Said, not passed over in silence: a line cut short or damaged is no practice.
    if (report.unreadable > 0) fail(record + ": " + report_unreadable(report), 0);
    // Without --html the file name is empty, which write_out takes as standard output; that is
    // where the CSV and the text table go.
    return write_out(html, !html.empty() ? report_html(report, "")
                           : csv         ? report_csv(report)
                                         : report_text(report));
}
