// takorin-lesson: turns a teacher's UTF-8 text into a lesson file in the Thai code, shows a
// lesson file as UTF-8, and checks lesson files against what the practice screen can take.
#include "platform/host_start.h"
#include "platform/sim/sim.h"
#include "platform/stdout_status.h"
#include "tools/files/replace_file.h"
#include "tools/lesson/lesson_files.h"
#include "tools/lesson/lesson_fit.h"
#include "tools/lesson/lesson_text.h"
#include "tools/lesson/make_command.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

const char usage[] = "usage: takorin-lesson encode [--font FILE] [--force] IN.txt OUT.txt\n"
                     "       takorin-lesson decode IN.txt\n"
                     "       takorin-lesson check [--font FILE] FILE...\n"
                     "       takorin-lesson make [OPTIONS] LAYOUT OUTDIR\n"
                     "       takorin-lesson --help | --version\n";

// Printed right after usage, hence the empty first line.
const char help[] =
    "\n"
    "Makes lesson files of takorin from UTF-8 text and checks them.\n"
    "\n"
    "  encode   write the lesson file OUT.txt made from the UTF-8 text IN.txt\n"
    "  decode   write a lesson file as UTF-8 text on standard output\n"
    "  check    check lesson files against what the practice screen can take\n"
    "  make     make a graded course from a key order and word lists (see the\n"
    "           manual page for its options)\n"
    "  --font FILE  measure the lines with this font file (by default takorin.fon\n"
    "               beside the lesson, else the installed one)\n"
    "  --force      (encode, make) replace a read-only lesson too; its mode stays\n";

// Status 2 is for a wrong command line; failures of the work itself give 1.
int bad_usage(const std::string& message) {
    std::cerr << "takorin-lesson: " << message << "\n" << usage;
    return 2;
}

// The file whole, or nothing with the reason said: "takorin-lesson: cannot read X: why".
std::optional<std::vector<uint8_t>> read_bytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::string why;
    if (read_regular(path, input_limit, bytes, why)) return bytes;
    std::cerr << "takorin-lesson: cannot read " << path << ": " << why << "\n";
    return std::nullopt;
}

bool has_errors(const std::vector<Finding>& findings) {
    for (const Finding& f : findings)
        if (f.error) return true;
    return false;
}

// Every finding, in the order of the text.
void report(const std::string& file, std::vector<Finding> findings) {
    std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    for (const Finding& f : findings) std::cerr << format_finding(file, f) << "\n";
}

// The font that measures the lines of the lesson at lesson_path, loaded once per file.
bool use_font(const std::string& lesson_path, const std::string& option) {
    // The path whose faces are loaded now, kept between calls: files that lead to the same font
    // share one load, while a font beside a lesson in another folder brings a new one.
    static std::string loaded;
    const std::string path = font_for(lesson_path, option);
    if (path == loaded) return true;
    std::string error;
    if (!load_lesson_font(path, error)) {
        std::cerr << "takorin-lesson: " << error << "\n";
        return false;
    }
    // Set only after success: a failed load leaves the old faces in place, so the old path still
    // names what is loaded.
    loaded = path;
    return true;
}

// Errors in the text or in its size stop the work before anything is written; warnings are
// reported and the lesson is written all the same.
int encode(const std::string& in_path, const std::string& out_path, const std::string& font,
           bool force) {
    const auto bytes = read_bytes(in_path);
    if (!bytes) return 1;
    Lesson lesson =
        encode_text(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    const std::vector<uint8_t> out = lesson_bytes(lesson.lines);
    // With errors the bytes lack the refused characters, so their size would say nothing about the
    // lesson.
    if (!has_errors(lesson.findings)) check_size(out, lesson.findings); // the program's limits
    if (has_errors(lesson.findings)) {
        report(in_path, lesson.findings);
        std::cerr << "takorin-lesson: " << out_path << " not written\n";
        return 1;
    }
    // The font is sought beside the output, as the lesson file will lie there, and must be loaded
    // before the widths are measured.
    if (!use_font(out_path, font)) return 1;
    check_lines(lesson.lines, lesson.findings);
    check_widths(lesson.lines, lesson.findings);
    report(in_path, lesson.findings);

    std::string why;
    if (!replace_file(out_path,
                      std::string_view(reinterpret_cast<const char*>(out.data()), out.size()),
                      force, why)) {
        std::cerr << "takorin-lesson: cannot write " << out_path << ": " << why << "\n";
        return 1;
    }
    return 0;
}

int decode(const std::string& path) {
    const auto bytes = read_bytes(path);
    if (!bytes) return 1;
    std::vector<Finding> findings;
    std::cout << decode_file(*bytes, findings);
    // Flushed so that on a terminal the text stands before the findings, which go to standard
    // error.
    std::cout.flush();
    report(path, findings);
    // A byte without a character gives status 1, though the text is put out to its end with U+FFFD
    // in that place.
    return stdout_status(findings.empty() ? 0 : 1, "takorin-lesson");
}

int check(const std::vector<std::string>& files, const std::string& font) {
    int status = 0;
    for (const std::string& path : files) {
        std::vector<uint8_t> bytes;
        std::string why;
        if (!read_regular(path, input_limit, bytes, why)) {
            std::cerr << path << ": error: cannot read the file: " << why << "\n";
            // An unreadable file is noted in the status and the files after it are still checked;
            // a font that will not load ends the run.
            status = 1;
            continue;
        }
        if (!use_font(path, font)) return 1;
        Lesson lesson = parse_file(bytes);
        // The checks add to the list parse_file began, so OK means no error and no warning either.
        check_lines(lesson.lines, lesson.findings);
        check_widths(lesson.lines, lesson.findings);
        if (lesson.findings.empty()) {
            std::cout << path << ": OK, " << lesson.lines.size() << " lines\n";
        } else {
            report(path, lesson.findings);
            status = 1;
        }
    }
    return stdout_status(status, "takorin-lesson");
}

} // namespace

int main(int argc, char** argv) {
    host_process_setup();
    sim::reset(); // the glyph engine measures by drawing into the simulated PC's display
    if (argc < 2) return bad_usage("no command");
    // Comes after sim::reset, as make measures lines too. make reads its own options, from the
    // argument after its name.
    if (std::string(argv[1]) == "make") return make_command(argc - 2, argv + 2);
    const std::string command = argv[1];
    if (command == "--help" || command == "--version") {
        if (argc > 2) return bad_usage(command + " takes nothing after it");
        if (command == "--help")
            std::cout << usage << help;
        else
            std::cout << "takorin-lesson " TAKORIN_VERSION "\n";
        return stdout_status(0, "takorin-lesson");
    }
    std::string font;
    bool force = false;
    std::vector<std::string> files;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option counts only for the commands that know it, so --font with decode ends as an
        // unknown option.
        if (arg == "--font" && command != "decode") {
            // Steps onto the value; whatever stands there is taken, even with a leading dash.
            if (++i == argc) return bad_usage("--font needs a file");
            font = argv[i];
        } else if (arg == "--force" && command == "encode") {
            force = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return bad_usage("unknown option " + arg);
        } else {
            // A lone "-" comes here too and is taken as a file name.
            files.push_back(arg);
        }
    }
    if (command == "encode") {
        if (files.size() != 2) return bad_usage("encode takes IN.txt and OUT.txt");
        return encode(files[0], files[1], font, force);
    }
    if (command == "decode") {
        if (files.size() != 1) return bad_usage("decode takes one lesson file");
        return decode(files[0]);
    }
    if (command == "check") {
        if (files.empty()) return bad_usage("check takes one or more lesson files");
        return check(files, font);
    }
    // The options are read first, so with an unknown command a wrong option is reported before the
    // command is.
    return bad_usage("unknown command " + command);
}
