/*
 * Keeps one lesson text in memory, closed by an end mark, and gives bounds-checked access to its
 * bytes. openfile replaces the text or ends the program, while lesson_problem tests a file
 * beforehand and returns a message instead. Init_score works on the loaded text, so it has to
 * follow openfile for its line count to fit the lesson.
 */
#include "takorin/thai/lesson.h"

#include "platform/console.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/heap.h"
#include "takorin/thai/thai_code.h"

#include <cstdio>

namespace takorin {

LessonState lesson;

namespace {

constexpr uint8_t line_end = 0x0D;

[[noreturn]] void lesson_missing(const char* fname) {
    const char* cause = dos_cause();
    outtext(fname);
    closegraph();
    pc_printf("can't openfile proc openfile %s  ", fname);
    pc_printf("\nPlease use  The Original TAKORIN DISKETTE");
    if (*cause) pc_printf("\n%s", cause);
    getch();
    pc_exit(1);
}

// A lesson this large could not be addressed by the 16-bit typing positions; it is
// refused whole rather than shown in part.
[[noreturn]] void lesson_too_large(const char* fname) {
    outtext(fname);
    closegraph();
    pc_printf("lesson file too large: %s\n", fname);
    getch();
    pc_exit(1);
}

} // namespace

bool pattern_has(int32_t offset) {
    return lesson.pPattern && offset >= 0 && static_cast<uint32_t>(offset) < lesson.pattern_size;
}

uint8_t pattern_at(int32_t offset) {
    // Offsets outside the block, or any offset while no lesson is loaded, read as 0.
    return pattern_has(offset) ? lesson.pPattern[offset] : 0;
}

int16_t openfile(const char* fname) {
    DOSFILE* f = dos_fopen(fname, "rb");
    if (!f) lesson_missing(fname);
    const long length = dos_filelength(f);
    if (length < 0 || static_cast<unsigned long>(length) >= lesson_size_limit) {
        dos_fclose(f);
        lesson_too_large(fname);
    }
    const auto size = static_cast<uint32_t>(length);

    // The old lesson goes first, so that both need not fit in memory together; pointer and size
    // are cleared with it, and pattern_has answers false until the new block is in place.
    farfree(lesson.pPattern);
    lesson.pPattern = nullptr;
    lesson.pattern_size = 0;
    auto* buffer = static_cast<uint8_t*>(farmalloc(size + 1));
    if (!buffer) {
        dos_fclose(f);
        outtext("can't allocate memory pPattern");
        // An extended key arrives as 0 followed by its scan code, so the second read takes the
        // rest of it.
        if (getch() == 0) getch();
        pc_exit(1);
    }
    const size_t got = dos_fread(buffer, 1, size, f);
    for (size_t i = got; i < size; ++i) buffer[i] = end_of_lesson; // a short read ends there
    buffer[size] = end_of_lesson;
    dos_fclose(f);
    lesson.pPattern = buffer;
    // The size counts the end mark too: a 100-byte file gives 101, and offset 100 can still be
    // read.
    lesson.pattern_size = size + 1;
    file_n(fname);
    return 0;
}

const char* lesson_problem(const char* fname) {
    // The message lives in this one buffer and is overwritten by the next failing call.
    static char problem[4400];
    DOSFILE* f = dos_fopen(fname, "rb");
    if (!f) {
        if (*dos_cause())
            std::snprintf(problem, sizeof problem, "%s", dos_cause());
        else
            std::snprintf(problem, sizeof problem, "%s is missing", fname);
        return problem;
    }
    const long length = dos_filelength(f);
    dos_fclose(f);
    // The same limit as in openfile; nullptr means the file can be opened and its length is
    // accepted.
    if (length >= 0 && static_cast<unsigned long>(length) < lesson_size_limit) return nullptr;
    std::snprintf(problem, sizeof problem, "lesson file too large: %s", fname);
    return problem;
}

int16_t file_n(const char* name) {
    lesson.file_name = name;
    return 0;
}

int16_t Init_score() {
    for (int c = 0; c < 256; ++c) {
        if (lesson.pRight) lesson.pRight[c] = 0;
        if (lesson.pWrong) lesson.pWrong[c] = 0;
    }
    int16_t count = 0;
    for (int32_t at = 0; at < static_cast<int32_t>(lesson.pattern_size); ++at) {
        const uint8_t ch = pattern_at(at);
        if (ch == end_of_lesson) break;
        // Counts line ends, not lines: text after the last 0x0D adds nothing.
        if (ch == line_end) ++count;
    }
    count_line(count);
    return 0;
}

void count_line(int16_t no) {
    lesson.countline = no;
}

void setnowfile(int16_t now) {
    lesson.now_file = static_cast<uint16_t>(now);
}

} // namespace takorin
