#include "takorin/practice/start_load.h"

#include "platform/console.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/heap.h"
#include "takorin/catalogue/catalogue.h"
#include "takorin/screen/failure.h"
#include "takorin/settings/settings_file.h"
#include "takorin/thai/font.h"
#include "takorin/thai/font_load.h"
#include "takorin/thai/lesson.h"

#include <cstring>
#include <string>

namespace takorin {

namespace {

constexpr const char* press_key = press_key_to_exit;

// The stored lesson, or when it cannot be read the first lesson that can, which is then
// stored in its place; without any readable lesson the program cannot start.
int16_t readable_lesson(int16_t stored) {
    if (stored < 0 || stored >= lastfile) stored = 0;
    const char* problem = lesson_problem(catalogue.filepatt[stored]);
    if (!problem) return stored;
    const std::string message =
        std::string("can't openfile proc openfile ") + catalogue.filepatt[stored];
    const std::string cause = problem;
    for (int16_t n = 0; n < lastfile; ++n) {
        if (lesson_problem(catalogue.filepatt[n])) continue;
        const std::string prompt =
            std::string("Press any key to start with ") + catalogue.filepatt[n];
        failure_window(message.c_str(), cause.c_str(), prompt.c_str());
        if (getch() == 0) getch();
        if (const char* failed = store_lesson(n)) fail_and_exit(failed, dos_cause());
        return n;
    }
    fail_and_exit(message.c_str(), (cause + "; no lesson file can be read").c_str());
}

} // namespace

void Read_font() {
    int_filepat();
    farfree(lesson.pRight);
    farfree(lesson.pWrong);
    lesson.pRight = static_cast<uint16_t*>(farmalloc(256 * sizeof(uint16_t)));
    lesson.pWrong = static_cast<uint16_t*>(farmalloc(256 * sizeof(uint16_t)));
    if (!lesson.pRight || !lesson.pWrong) {
        outtextxy(30, 200, "memory not enoung for CHECK SCORE");
        outtextxy(30, 270, press_key);
        getch();
        pc_exit(1);
    }
    std::memset(lesson.pRight, 0, 256 * sizeof(uint16_t));
    std::memset(lesson.pWrong, 0, 256 * sizeof(uint16_t));

    setcolor(LIGHTRED);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
    Chang_font(1, 1);
    Read_bigfont();
    Chang_font(0, 1);
    Read_smallfont();
    Chang_font(0, 1); // the face pointer of the selection made before the face was loaded
    const int16_t setting = Read_setting();
    int_file(); // the Thai lessons' names follow the layout just read
    const int16_t stored = readable_lesson(setting);
    setnowfile(stored);
    dos_fclose(font.filefont);
    font.filefont = nullptr;
    sele_file(stored);
}

} // namespace takorin
