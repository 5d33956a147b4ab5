// takorin-lesson's encode and check: any text is encoded or refused with findings, an
// encoded lesson reads back as the same lines, and any lesson file can be checked and
// decoded.
#include "fuzz_support.h"
#include "tools/lesson/lesson_fit.h"
#include "tools/lesson/lesson_text.h"

#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool font = [] {
        fuzz::enter_scratch();
        fuzz::fresh_machine();
        std::string error;
        return load_lesson_font(TAKORIN_DATA "/takorin.fon", error);
    }();
    if (!font) std::abort();

    // The input as a teacher's text.
    Lesson lesson = encode_text(std::string_view(reinterpret_cast<const char*>(data), size));
    bool errors = false;
    for (const Finding& f : lesson.findings) errors = errors || f.error;
    if (!errors) {
        check_lines(lesson.lines, lesson.findings);
        check_widths(lesson.lines, lesson.findings);
        const Lesson back = parse_file(lesson_bytes(lesson.lines));
        if (back.lines != lesson.lines) std::abort();
    }
    for (const Finding& f : lesson.findings) (void)format_finding("in.txt", f);

    // The input as a lesson file.
    const std::vector<uint8_t> bytes(data, data + size);
    Lesson file = parse_file(bytes);
    check_lines(file.lines, file.findings);
    check_widths(file.lines, file.findings);
    std::vector<Finding> findings;
    (void)decode_file(bytes, findings);
    return 0;
}
