// The lesson loader, the line display and the matching: any lesson file is loaded (or
// refused whole), its lines are counted, every pair of lines is shown, and the lesson is
// typed with its own bytes and random keys from its first line to its end.
#include "fuzz_support.h"

#include "platform/heap.h"
#include "platform/sim/sim.h"
#include "takorin/practice/lines.h"
#include "takorin/thai/lesson.h"
#include "takorin/thai/line.h"
#include "takorin/thai/thai_code.h"

#include <cstdlib>

using namespace takorin;

namespace {

constexpr uint8_t line_end = 0x0D;
constexpr int max_pairs = 100, max_keys = 1000;

uint16_t right[256], wrong[256];

// Shows the next pair of lines; true at the end of the lesson.
bool show_next() {
    return rin_pattern0(1, 30, 190, 363, 10, 2) == 1;
}

// The typing position moves past the current line's end, as the practice loop does.
bool next_line() {
    while (pattern_at(lines.Cur_pointer) != line_end &&
           pattern_at(lines.Cur_pointer) != end_of_lesson && pattern_has(lines.Cur_pointer))
        ++lines.Cur_pointer;
    lines.Cur_pointer += 2;
    return show_next();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzz::enter_scratch();
        fuzz::fresh_machine();
        return fuzz::load_delivered_font();
    }();
    if (!ready) std::abort();
    // A cheaper reset than a fresh machine: the faces, the screen and the heap stay; the
    // line state, the language and the counters start afresh.
    lines = LineState{};
    layout.ThaiKey = 0;
    lesson.pRight = right;
    lesson.pWrong = wrong;
    std::string error;
    sim::load_script("Space", error);

    fuzz::write("lesson.txt", data, size);
    try {
        openfile("lesson.txt");
    } catch (const sim::Exit&) {
        if (size < lesson_size_limit) std::abort(); // only a lesson too large is refused
        return 0;
    }
    if (lesson.pattern_size != size + 1 || lesson.pPattern[size] != end_of_lesson) std::abort();
    Init_score();
    if (lesson.countline < 0) std::abort();

    trreset();
    for (int pair = 0; pair < max_pairs && !show_next(); ++pair) {}

    trreset();
    bool ended = show_next();
    uint32_t random = static_cast<uint32_t>(size) * 2654435761u + 1;
    for (int k = 0; k < max_keys && !ended; ++k) {
        random = random * 1103515245u + 12345u;
        const bool own = (random >> 16) % 8 != 0;
        const uint8_t expected = pattern_at(lines.Cur_pointer);
        const uint8_t key = own ? expected : static_cast<uint8_t>(random >> 24);
        if (key == line_end || (own && key < 0x20)) {
            ended = next_line(); // Enter
            continue;
        }
        if (key < 0x20) continue; // the practice loop ignores control keys
        if (rin_big(key, own ? 1 : 0) == 3) ended = next_line();
    }
    farfree(lesson.pPattern);
    lesson.pPattern = nullptr;
    lesson.pattern_size = 0;
    return 0;
}
