// takorin-lesson: turns a teacher's UTF-8 text into a lesson file in the Thai code, shows a
// lesson file as UTF-8, and checks lesson files against what the practice screen can take.
#include "platform/sim/sim.h"
#include "tools/lesson/lesson_fit.h"
#include "tools/lesson/lesson_text.h"
#include "tools/lesson/make_command.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

const char usage[] = "usage: takorin-lesson encode [--font FILE] IN.txt OUT.txt\n"
                     "       takorin-lesson decode IN.txt\n"
                     "       takorin-lesson check [--font FILE] FILE...\n"
                     "       takorin-lesson make [OPTIONS] LAYOUT OUTDIR\n";

int bad_usage(const std::string& message) {
    std::cerr << "takorin-lesson: " << message << "\n" << usage;
    return 2;
}

std::optional<std::vector<uint8_t>> read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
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
    static std::string loaded;
    const std::string path = font_for(lesson_path, option);
    if (path == loaded) return true;
    std::string error;
    if (!load_lesson_font(path, error)) {
        std::cerr << "takorin-lesson: " << error << "\n";
        return false;
    }
    loaded = path;
    return true;
}

int encode(const std::string& in_path, const std::string& out_path, const std::string& font) {
    const auto bytes = read_bytes(in_path);
    if (!bytes) {
        std::cerr << "takorin-lesson: cannot read " << in_path << "\n";
        return 1;
    }
    Lesson lesson =
        encode_text(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (has_errors(lesson.findings)) {
        report(in_path, lesson.findings);
        std::cerr << "takorin-lesson: " << out_path << " not written\n";
        return 1;
    }
    if (!use_font(out_path, font)) return 1;
    check_lines(lesson.lines, lesson.findings);
    check_widths(lesson.lines, lesson.findings);
    report(in_path, lesson.findings);

    const std::vector<uint8_t> out = lesson_bytes(lesson.lines);
    std::ofstream file(out_path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    file.close();
    if (!file) {
        std::remove(out_path.c_str());
        std::cerr << "takorin-lesson: cannot write " << out_path << "\n";
        return 1;
    }
    return 0;
}

int decode(const std::string& path) {
    const auto bytes = read_bytes(path);
    if (!bytes) {
        std::cerr << "takorin-lesson: cannot read " << path << "\n";
        return 1;
    }
    std::vector<Finding> findings;
    std::cout << decode_file(*bytes, findings);
    std::cout.flush();
    report(path, findings);
    return findings.empty() ? 0 : 1;
}

int check(const std::vector<std::string>& files, const std::string& font) {
    int status = 0;
    for (const std::string& path : files) {
        const auto bytes = read_bytes(path);
        if (!bytes) {
            std::cerr << path << ": error: cannot read the file\n";
            status = 1;
            continue;
        }
        if (!use_font(path, font)) return 1;
        Lesson lesson = parse_file(*bytes);
        check_lines(lesson.lines, lesson.findings);
        check_widths(lesson.lines, lesson.findings);
        if (lesson.findings.empty()) {
            std::cout << path << ": OK, " << lesson.lines.size() << " lines\n";
        } else {
            report(path, lesson.findings);
            status = 1;
        }
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    sim::reset(); // the glyph engine measures by drawing into the simulated PC's display
    if (argc < 2) return bad_usage("no command");
    if (std::string(argv[1]) == "make") return make_command(argc - 2, argv + 2);
    const std::string command = argv[1];
    std::string font;
    std::vector<std::string> files;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--font" && command != "decode") {
            if (++i == argc) return bad_usage("--font needs a file");
            font = argv[i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            return bad_usage("unknown option " + arg);
        } else {
            files.push_back(arg);
        }
    }
    if (command == "encode") {
        if (files.size() != 2) return bad_usage("encode takes IN.txt and OUT.txt");
        return encode(files[0], files[1], font);
    }
    if (command == "decode") {
        if (files.size() != 1) return bad_usage("decode takes one lesson file");
        return decode(files[0]);
    }
    if (command == "check") {
        if (files.empty()) return bad_usage("check takes one or more lesson files");
        return check(files, font);
    }
    return bad_usage("unknown command " + command);
}
