// takorin-lesson make's course maker on any key order, word list and stop list: it makes
// the same lessons twice, and every line it makes is sound, uses only the keys taught up to
// its lesson and holds no word of the stop list.
//
// Input: a byte for the layout, a byte for the lines per lesson, then the key order, the
// word list and the stop list, apart by NUL bytes.
#include "lesson_font.h"
#include "tools/lesson/course_maker.h"
#include "tools/lesson/lesson_fit.h"
#include "tools/lesson/word_list.h"

#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

namespace {

std::string_view field(std::string_view& rest) {
    const size_t end = rest.find('\0');
    const std::string_view f = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return f;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::load_lesson_font_once();
    if (size < 2) return 0;

    CourseInput in;
    in.layout = static_cast<CourseLayout>(data[0] % 3);
    in.lines = 1 + data[1] % 8;
    std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    std::vector<std::string> errors;
    if (!parse_order(std::string(field(rest)), in.order, errors))
        in.order = default_order(in.layout);
    if (in.order.steps.size() > 12) in.order.steps.resize(12); // a bound on the run's time
    in.word_lists.push_back(read_words(field(rest)));
    in.stop = builtin_stop_list();
    add_stop_words(in.stop, field(rest));

    const std::vector<MadeLesson> course = make_course(in);
    const std::vector<MadeLesson> again = make_course(in);
    if (course.size() != in.order.steps.size() || again.size() != course.size()) std::abort();
    std::set<uint8_t> taught = {' '};
    for (size_t n = 0; n < course.size(); ++n) {
        if (course[n].lines != again[n].lines) std::abort();
        if (course[n].lines.size() > static_cast<size_t>(in.lines)) std::abort();
        for (const char k : in.order.steps[n])
            taught.insert(key_char(in.layout, static_cast<uint8_t>(k)));
        for (const LessonLine& line : course[n].lines) {
            if (!line_is_sound(line)) std::abort();
            LessonLine word;
            for (size_t i = 0; i <= line.size(); ++i) {
                if (i < line.size() && line[i] != ' ') {
                    if (!taught.count(line[i])) std::abort();
                    word.push_back(line[i]);
                    continue;
                }
                if (is_stopped(in.stop, word)) std::abort();
                word.clear();
            }
        }
    }
    return 0;
}
