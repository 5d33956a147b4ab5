/*
 * Makes a course from a command line: the arguments become Options, the files they name become a
 * CourseInput, make_course turns that into lessons, and each lesson with lines is written as a
 * numbered file. The inputs are read and the font is loaded before the first output is written, so
 * a missing input leaves the folder as it was. An empty lesson is reported and passed over, while
 * a failed write ends the run. Wrong arguments give status 2, other failures 1.
 */
#include "tools/lesson/make_command.h"

#include "platform/stdout_status.h"
#include "tools/files/replace_file.h"
#include "tools/lesson/course_maker.h"
#include "tools/lesson/lesson_files.h"
#include "tools/lesson/lesson_fit.h"
#include "tools/lesson/word_list.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

const char make_usage[] =
    "usage: takorin-lesson make [--font FILE] [--order FILE] [--words FILE]... [--stop FILE]\n"
    "                           [--phrases FILE]... [--text FILE]... [--lines N] [--name NAME]\n"
    "                           [--sources DIR] [--force] LAYOUT OUTDIR\n"
    "       LAYOUT: kedmanee, pattachote or english\n";

// Debian's word lists (hunspell-th, wamerican), taken when no --words is given.
const char thai_words[] = "/usr/share/hunspell/th_TH.dic";
const char english_words[] = "/usr/share/dict/american-english";

int bad_usage(const std::string& message) {
    std::cerr << "takorin-lesson: " << message << "\n" << make_usage;
    return 2;
}

// An input file whole, as encode reads its text: a regular file of at most input_limit
// bytes; else nothing, with the reason in why.
std::optional<std::string> read_text(const std::string& path, std::string& why) {
    std::vector<uint8_t> bytes;
    if (!read_regular(path, input_limit, bytes, why)) return std::nullopt;
    return std::string(bytes.begin(), bytes.end());
}

// An input file's text, or nothing after saying on standard error why it cannot be read:
// "cannot read WHAT PATH: why", and the HINT (how to mend it) after.
std::optional<std::string> read_input(const std::string& path, const char* what = "",
                                      const char* hint = "") {
    // An empty result means that the message is already out, so callers just return 1.
    std::string why;
    auto text = read_text(path, why);
    if (!text)
        std::cerr << "takorin-lesson: cannot read " << what << path << ": " << why << hint << "\n";
    return text;
}

bool is_directory(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string lesson_file_name(int n, const std::string& name, const char* ending) {
    char number[16];
    // At least two digits, so that names sort in lesson order up to 99: 1 and "trthai" give
    // "01trthai.txt".
    std::snprintf(number, sizeof number, "%02d", n);
    return number + name + ending;
}

// An empty string or list is treated as an option not given. An option named twice keeps its last
// value, except for words, phrases and text, which gather theirs.
struct Options {
    std::string font, order, stop, name, sources;
    std::vector<std::string> words, phrases, text;
    int lines = 20;
    bool force = false; // read-only outputs are replaced too
    std::vector<std::string> operands;
};

// "" when the arguments are usable, else what is wrong with them.
std::string parse(int argc, char** argv, Options& o) {
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i onto the value so that the loop does not read it again. The next argument is
        // taken whatever it looks like: "--name --force" gives the name "--force".
        auto value = [&](std::string& into) {
            if (i + 1 == argc) return false;
            into = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--font" || arg == "--order" || arg == "--stop" || arg == "--name" ||
            arg == "--sources" || arg == "--words" || arg == "--phrases" || arg == "--text" ||
            arg == "--lines") {
            if (!value(v)) return arg + " needs a value";
            if (arg == "--font") o.font = v;
            if (arg == "--order") o.order = v;
            if (arg == "--stop") o.stop = v;
            if (arg == "--name") o.name = v;
            if (arg == "--sources") o.sources = v;
            if (arg == "--words") o.words.push_back(v);
            if (arg == "--phrases") o.phrases.push_back(v);
            if (arg == "--text") o.text.push_back(v);
            if (arg == "--lines") {
                char* end = nullptr;
                const long n = std::strtol(v.c_str(), &end, 10);
                // The number must reach to the end of the value, so "20x" is refused. One too big
                // for a long comes back as the largest long and fails the test against 200, so the
                // cast to int below loses nothing.
                if (v.empty() || *end != '\0' || n < 1 || n > 200)
                    return "--lines takes a number of lines from 1 to 200";
                o.lines = static_cast<int>(n);
            }
        } else if (arg == "--force") {
            o.force = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return "unknown option " + arg;
        } else {
            o.operands.push_back(arg);
        }
    }
    // Counted after the loop, since options may stand between the operands. In the name test
    // below, the cast keeps bytes from 0x80 up, as in a UTF-8 name, from being negative and so
    // counting as below 0x21.
    if (o.operands.size() != 2) return "make takes LAYOUT and OUTDIR";
    // The name becomes part of a file name in OUTDIR: no folders, nothing hidden.
    for (const char c : o.name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x21 || c == 0x7F)
            return "--name takes a plain name";
    return "";
}

// The characters a blank apart.
std::string utf8_of(const std::vector<uint8_t>& chars) {
    // The characters go through decode_file as one line, with a blank between neighbours and none
    // before the first.
    std::vector<uint8_t> codes;
    for (const uint8_t c : chars) {
        if (!codes.empty()) codes.push_back(' ');
        codes.push_back(c);
    }
    std::vector<Finding> ignored;
    std::string text = decode_file(codes, ignored);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

} // namespace

int make_command(int argc, char** argv) {
    Options o;
    if (const std::string wrong = parse(argc, argv, o); !wrong.empty()) return bad_usage(wrong);
    CourseInput in;
    if (!layout_named(o.operands[0], in.layout))
        return bad_usage("unknown layout " + o.operands[0]);
    const std::string outdir = o.operands[1];
    if (!is_directory(outdir)) {
        std::cerr << "takorin-lesson: " << outdir << " is not a folder\n";
        return 1;
    }
    if (!o.sources.empty() && !is_directory(o.sources)) {
        std::cerr << "takorin-lesson: " << o.sources << " is not a folder\n";
        return 1;
    }
    // Set only now, as the default name depends on the layout.
    if (o.name.empty()) o.name = course_name(in.layout);
    in.lines = o.lines;

    in.order = default_order(in.layout);
    if (!o.order.empty()) {
        const auto text = read_input(o.order);
        if (!text) return 1;
        std::vector<std::string> errors;
        if (!parse_order(*text, in.order, errors)) {
            for (const std::string& e : errors) std::cerr << o.order << ":" << e << "\n";
            return 1;
        }
    }
    // A list given with --words takes the place of the default one; it is not added to it.
    if (o.words.empty())
        o.words.push_back(in.layout == CourseLayout::english ? english_words : thai_words);
    // The hint goes by the path, so it also appears when --words itself names one of these two
    // files.
    for (const std::string& path : o.words) {
        const auto text =
            read_input(path, "the word list ",
                       path == thai_words      ? " (install hunspell-th, or give --words)"
                       : path == english_words ? " (install wamerican, or give --words)"
                                               : "");
        if (!text) return 1;
        // Each word file stays a list of its own, while the phrases and passages of several files
        // are joined in the order given.
        in.word_lists.push_back(read_words(*text));
    }
    for (const std::string& path : o.phrases) {
        const auto text = read_input(path);
        if (!text) return 1;
        for (LessonLine& p : read_phrases(*text)) in.phrases.push_back(std::move(p));
    }
    for (const std::string& path : o.text) {
        const auto text = read_input(path);
        if (!text) return 1;
        for (auto& p : read_passages(*text)) in.passages.push_back(std::move(p));
    }
    // A --stop file adds to the built-in list and does not replace it.
    in.stop = builtin_stop_list();
    if (!o.stop.empty()) {
        const auto text = read_input(o.stop);
        if (!text) return 1;
        add_stop_words(in.stop, *text);
    }

    std::string error;
    // font_for needs no more than the folder of this path, so the lesson need not exist yet; the
    // lessons all go to outdir and share one font.
    const std::string first = outdir + "/" + lesson_file_name(1, o.name, ".txt");
    if (!load_lesson_font(font_for(first, o.font), error)) {
        std::cerr << "takorin-lesson: " << error << "\n";
        return 1;
    }

    // Comes after the font is loaded, as made_line_sound measures in it.
    const std::vector<MadeLesson> course = make_course(in);
    int status = 0;
    for (size_t n = 0; n < course.size(); ++n) {
        const MadeLesson& lesson = course[n];
        // Counted by the place in the course, so a lesson passed over leaves a gap: without lesson
        // 1 the first file is still number 02.
        const int number = static_cast<int>(n) + 1;
        const std::string file = lesson_file_name(number, o.name, ".txt");
        if (lesson.lines.empty()) {
            std::cerr << "takorin-lesson: lesson " << number
                      << " has nothing to practise: no key taught so far, or no word of them\n";
            status = 1;
            continue;
        }
        const std::vector<uint8_t> bytes = lesson_bytes(lesson.lines);
        std::vector<Finding> ignored;
        // Decoded back from the very bytes of the lesson, so that both files say the same.
        const std::string source = decode_file(bytes, ignored);
        // The longer ending keeps the two files apart when both folders are one: "03trpatt.txt"
        // and "03trpatt.utf8.txt".
        const std::string source_file = lesson_file_name(number, o.name, ".utf8.txt");
        std::string why;
        const std::string_view lesson_text(reinterpret_cast<const char*>(bytes.data()),
                                           bytes.size());
        if (!replace_file(outdir + "/" + file, lesson_text, o.force, why)) {
            std::cerr << "takorin-lesson: cannot write " << outdir << "/" << file << ": " << why
                      << "\n";
            // Lessons already written stay. The status goes through stdout_status, as lines about
            // them may have been printed.
            return stdout_status(1, "takorin-lesson");
        }
        if (!o.sources.empty() &&
            !replace_file(o.sources + "/" + source_file, source, o.force, why)) {
            std::cerr << "takorin-lesson: cannot write " << o.sources << "/" << source_file << ": "
                      << why << "\n";
            return stdout_status(1, "takorin-lesson");
        }
        std::cout << file << ": " << lesson.lines.size() << " lines";
        // A lesson without new characters is shown as a review, as in "03tr_eng.txt: 20 lines,
        // review".
        if (!lesson.new_chars.empty())
            std::cout << ", new keys " << lesson.new_keys << " (" << utf8_of(lesson.new_chars)
                      << ")";
        else
            std::cout << ", review";
        std::cout << "\n";
    }
    return stdout_status(status, "takorin-lesson");
}
