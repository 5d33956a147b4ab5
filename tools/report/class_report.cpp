/*
 * Builds a class sheet from learners' record files by running them through the teacher's server
 * code on a throwaway database in memory. The folders are listed first; then each file is split
 * into records, which a callback gathers with their ids, and the gathered practices are stored
 * under a learner named after the folder. After the last folder the store is asked for the sheet,
 * which is written as text, CSV or HTML. A file that cannot be read costs a note and the run goes
 * on, while a store error ends it.
 */
#include "tools/report/class_report.h"

#include "server/practices.h"
#include "server/sheet.h"
#include "server/sheet_html.h"
#include "tools/classlink/practice_id.h"
#include "tools/report/report.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <sys/stat.h>

using namespace takorin;
using namespace takorin_class;

namespace {

// What on_line needs, handed through the splitter's void pointer. The splitter is borrowed, not
// owned; both live in the same pass of the folder loop.
struct Reading {
    RecordSplitter* splitter = nullptr;
    PracticeIds ids;
    std::vector<SentPractice> practices;
};

// The id is made from the raw line as well as the parsed record, so the line is fetched back from
// the splitter. It is copied into a string because the practices are stored after the reading has
// ended.
void on_line(const takorin::PracticeRecord& record, void* context) {
    Reading& r = *static_cast<Reading*>(context);
    const RecordSplitter& s = *r.splitter;
    r.practices.push_back(
        {next_practice_id(r.ids, s.line, s.length, record), std::string(s.line, s.length), record});
}

// The learners' folders, in name order: those that hold a takorin.log.
bool learner_folders(const std::string& dir, std::vector<std::string>& names, std::string& error) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) {
        error = dir + ": " + std::strerror(errno);
        return false;
    }
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        // A plain file beside the folders fails this test too, as no path leads through it. stat
        // follows links, so a linked folder counts.
        if (::stat((dir + "/" + name + "/takorin.log").c_str(), &st) == 0) names.push_back(name);
    }
    ::closedir(d);
    // readdir promises no order. Sorting fixes which of two clashing names is read first and so
    // kept.
    std::sort(names.begin(), names.end());
    if (names.empty()) {
        error = dir + ": no learner's folder with a takorin.log in it";
        return false;
    }
    return true;
}

// The sheet as a terminal shows it: columns padded by the characters a terminal gives a
// cell (a Thai vowel or tone mark above or below its consonant takes none).
int cells(const std::string& text) {
    // Counts UTF-8 characters by their first bytes, less the Thai marks that take no cell: กี่ is
    // nine bytes and three characters, but its vowel E0 B8 B5 and tone mark E0 B9 88 are skipped,
    // which leaves 1.
    int n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // A continuation byte (10xxxxxx) belongs to a character already dealt with at its first
        // byte. This also passes over the rest of a skipped mark.
        if ((c & 0xC0) == 0x80) continue;
        if (c == 0xE0 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xB8) {
            const unsigned char t = static_cast<unsigned char>(text[i + 2]);
            if (t == 0xB1 || (t >= 0xB4 && t <= 0xBA)) continue; // U+0E31, U+0E34-0E3A
        }
        if (c == 0xE0 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xB9) {
            const unsigned char t = static_cast<unsigned char>(text[i + 2]);
            if (t >= 0x87 && t <= 0x8E) continue; // U+0E47-0E4E
        }
        ++n;
    }
    return n;
}

std::string sheet_text(const std::vector<SheetRow>& rows) {
    std::vector<std::vector<std::string>> table = {{"learner", "week", "in all", "practices",
                                                    "lesson", "latest", "best", "accuracy",
                                                    "weakest keys"}};
    for (const SheetRow& r : rows) {
        std::string weak;
        for (uint8_t code : r.weak) {
            if (!weak.empty()) weak += ' ';
            weak += key_text(code);
        }
        // A negative accuracy means there is none to show, which is not the same as 0 %.
        std::string accuracy = "-";
        if (r.accuracy >= 0) accuracy = std::to_string(r.accuracy).append(" %");
        table.push_back({printable(r.learner.name), hours_minutes(r.week_seconds),
                         hours_minutes(r.all_seconds), std::to_string(r.practices),
                         r.highest_lesson.empty() ? "-" : printable(r.highest_lesson),
                         std::to_string(r.latest_speed), std::to_string(r.best_speed), accuracy,
                         weak});
    }
    // The heading row is in the table, so there is a first row to size this by even with no
    // learners, and a column is at least as wide as its heading.
    std::vector<int> width(table[0].size(), 0);
    for (const auto& row : table)
        for (size_t c = 0; c < row.size(); ++c) width[c] = std::max(width[c], cells(row[c]));
    std::string out;
    for (const auto& row : table) {
        std::string line;
        for (size_t c = 0; c < row.size(); ++c) {
            // The width is the largest cell count in the column, so the subtraction cannot go
            // below zero and wrap in the cast.
            const std::string pad(static_cast<size_t>(width[c] - cells(row[c])), ' ');
            // The name and the keys to the left, the figures to the right.
            line += c == 0 || c + 1 == row.size() ? row[c] + pad : pad + row[c];
            if (c + 1 < row.size()) line += "  ";
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
    }
    return out;
}

} // namespace

bool class_report(const std::string& dir, SheetFormat format, std::string& sheet,
                  std::vector<std::string>& notes, std::string& error) {
    std::vector<std::string> folders;
    if (!learner_folders(dir, folders, error)) return false;
    // The server's own database, in memory: the sheet is the one the server shows.
    Store store;
    // Failures in here are thrown as StoreError, so that one handler closes the store and hands
    // back the reason.
    try {
        store_open(store, ":memory:");
        ClassInfo made;
        std::string name = dir;
        while (name.size() > 1 && name.back() == '/') name.pop_back();
        // The class is named after the last part of the path: with its end slash gone,
        // "/home/t/room5/" gives "room5".
        name = name.substr(
            name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
        name = printable(name);
        std::string why;
        // A folder name the server's rules refuse is replaced instead of stopping the report.
        if (!clean_name(name, 80, why)) name = "class";
        if (auto refused = make_record_class(store, "takorin-report", name, made))
            throw StoreError(refused->message);
        for (const std::string& folder : folders) {
            const std::string path = dir + "/" + folder + "/takorin.log";
            // Splitter and ids start afresh for each folder, so one learner's lines have no
            // bearing on the ids or the unreadable count of the next.
            RecordSplitter splitter;
            Reading reading;
            reading.splitter = &splitter;
            splitter.on_record = on_line;
            splitter.context = &reading;
            std::string failed;
            if (!read_record_file(path, splitter, failed)) {
                notes.push_back(failed + ": passed over");
                continue;
            }
            if (splitter.unreadable > 0) {
                // An empty report that carries just the count, to get the same wording as the
                // single-record report.
                Report counted;
                counted.unreadable = splitter.unreadable;
                notes.push_back(path + ": " + report_unreadable(counted));
            }
            // Folder names differ on disk but may still clash as learners' names; 0 marks that,
            // and the later folder is left out so that two records are not mixed.
            const int64_t learner = add_record_learner(store, made.id, printable(folder));
            if (learner == 0) {
                notes.push_back(path + ": a folder of the same name is read already: passed over");
                continue;
            }
            // Stored in slices no longer than the server takes in one request, in file order. Were
            // the limit 100, 250 practices would go as 0-99, 100-199 and 200-249; std::min ends
            // the last slice at the data. With no practices the loop does not run, yet the learner
            // stays in the class.
            for (size_t at = 0; at < reading.practices.size(); at += max_practices_a_request) {
                const std::vector<SentPractice> part(
                    reading.practices.begin() + static_cast<std::ptrdiff_t>(at),
                    reading.practices.begin() +
                        static_cast<std::ptrdiff_t>(
                            std::min(reading.practices.size(), at + max_practices_a_request)));
                store_practices(store, learner, part);
            }
        }
        // Read once, so that the week's start and the time given to the printed page come from the
        // same instant.
        const int64_t now = static_cast<int64_t>(std::time(nullptr));
        auto rows = class_sheet(store, made.id, DateRange{}, week_start(now));
        sort_sheet(rows, "name", false);
        if (format == SheetFormat::csv)
            sheet = sheet_csv(rows);
        else if (format == SheetFormat::html)
            sheet = frame(made.name, sheet_print_body(rows, made.name, "ไฟล์ / Records: " + dir,
                                                      DateRange{}, now));
        else
            sheet = sheet_text(rows);
    } catch (const StoreError& e) {
        store_close(store);
        error = e.what();
        return false;
    }
    // The sheet is a finished string by now and needs nothing more from the store.
    store_close(store);
    return true;
}
