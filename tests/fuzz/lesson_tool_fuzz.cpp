// takorin-lesson's encode and check: any text is encoded or refused with findings, an
// encoded lesson is written over the last one and reads back as the same bytes and lines,
// and any lesson file can be read, checked and decoded.
#include "lesson_font.h"
#include "tools/files/replace_file.h"
#include "tools/lesson/lesson_files.h"
#include "tools/lesson/lesson_fit.h"
#include "tools/lesson/lesson_text.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::load_lesson_font_once();

    // The input as a teacher's text.
    Lesson lesson = encode_text(std::string_view(reinterpret_cast<const char*>(data), size));
    bool errors = false;
    for (const Finding& f : lesson.findings) errors = errors || f.error;
    if (!errors) {
        check_size(lesson_bytes(lesson.lines), lesson.findings);
        check_lines(lesson.lines, lesson.findings);
        check_widths(lesson.lines, lesson.findings);
        // The output path as encode takes it: replaced whole, read back as written, no
        // temporary left beside it.
        const std::vector<uint8_t> out = lesson_bytes(lesson.lines);
        std::string error;
        std::vector<uint8_t> back_bytes;
        if (!replace_file("out.txt",
                          std::string_view(reinterpret_cast<const char*>(out.data()), out.size()),
                          false, error))
            std::abort();
        if (!read_regular("out.txt", input_limit, back_bytes, error) || back_bytes != out)
            std::abort();
        for (const auto& entry : std::filesystem::directory_iterator("."))
            if (entry.path().filename().string()[0] == '.') std::abort();
        const Lesson back = parse_file(back_bytes);
        if (back.lines != lesson.lines) std::abort();
    }
    for (const Finding& f : lesson.findings) (void)format_finding("in.txt", f);

    // The input as a lesson file, read as check reads it.
    fuzz::write("in.txt", data, size);
    std::vector<uint8_t> bytes;
    std::string error;
    if (!read_regular("in.txt", input_limit, bytes, error)) std::abort();
    if (bytes != std::vector<uint8_t>(data, data + size)) std::abort();
    Lesson file = parse_file(bytes);
    check_lines(file.lines, file.findings);
    check_widths(file.lines, file.findings);
    std::vector<Finding> findings;
    (void)decode_file(bytes, findings);
    return 0;
}
