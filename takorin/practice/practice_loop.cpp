// The practice loop: the idle step while no key waits, and the dispatch of every key.
#include "platform/console.h"
#include "platform/graphics.h"
#include "takorin/analyzer/trgraph.h"
#include "takorin/chart/keyboard_chart.h"
#include "takorin/chart/keyboard_strip.h"
#include "takorin/keys.h"
#include "takorin/practice/exit_sequence.h"
#include "takorin/practice/lines.h"
#include "takorin/practice/menu.h"
#include "takorin/practice/scoreboard.h"
#include "takorin/practice/signs.h"
#include "takorin/practice/timer.h"
#include "takorin/practice/tr3.h"
#include "takorin/record/journal.h"
#include "takorin/record/progress_screen.h"
#include "takorin/screen/keycaps.h"
#include "takorin/screen/raster.h"
#include "takorin/screen/screen_save.h"
#include "takorin/settings/about.h"
#include "takorin/settings/setup_screen.h"
#include "takorin/thai/glyph.h"
#include "takorin/thai/lesson.h"
#include "takorin/thai/line.h"

#include <cstdio>
#include <cstring>

namespace takorin {

namespace {

// Tells the keypad from the main keys by scan code, since the characters are the same: a 7 from
// the keypad comes with 0x47, the 7 of the top row with another code.
bool keypad(uint8_t scancode) {
    return scancode >= scan::keypad_first && scancode <= scan::keypad_last;
}

// The number is set flush right at x = 306, so it grows to the left, and the old one is cleared
// first. Justification is shared graphics state and must go back to left, or later texts placed by
// their left edge would shift.
void draw_count(int32_t count, int16_t clear_y1, int16_t clear_y2, int16_t y, int16_t color) {
    char text[16];
    setcolor(color);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
    settextjustify(RIGHT_TEXT, TOP_TEXT);
    boxfill(199, clear_y1, 306, clear_y2, 0);
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(count));
    outtextxy(306, y, text);
    settextjustify(LEFT_TEXT, TOP_TEXT);
}

} // namespace

void draw_counts() {
    // A count of zero is not drawn, and its field is left as it is.
    if (score.kcount) draw_count(score.kcount, 14, 47, 15, YELLOW);
    if (score.kcount1) draw_count(score.kcount1, 74, 102, 70, LIGHTRED);
}

namespace {

// Serves both a finished line and Enter in the middle of one: rin_pattern1 skips whatever is left
// up to the line end and opens the end dialog when the lesson is over. The count of lines left
// stops at zero.
void line_advance() {
    rin_pattern1(1, 30, 190, 363, 10, 2);
    if (lesson.countline > 0) --lesson.countline;
    show_lines_left();
}

void typed_character(uint8_t tk, uint8_t scancode) {
    boxfill(53, 34, 111, 81, 7);
    int16_t result;
    // The 1 tells rin_big to take the character as typed, so a keypad digit is not turned into a
    // Thai letter while the Thai layout is on.
    if (keypad(scancode)) {
        Dis_char_XY(1, 1, tk, 81, 38, 10);
        result = rin_big(tk, 1);
    } else {
        // Judging comes before drawing here, so a grave has already switched the language when its
        // character is shown.
        result = rin_big(tk, 0);
        Dis_char_XY(0, 1, tk, 81, 38, 10);
    }
    switch (result) {
    case 0:
        if (sounds.sstat == 0) putch(7);
        ++score.kcount1;
        // The cross over the typed character stays until the next typed key clears the box.
        setcolor(LIGHTRED);
        line(53, 34, 111, 81);
        line(111, 34, 53, 81);
        draw_count(score.kcount1, 74, 102, 70, LIGHTRED);
        break;
    case 1:
    case 3:
        ++score.kcount;
        draw_count(score.kcount, 14, 47, 15, YELLOW);
        // The key is counted before the line moves on, so the last key of a lesson is in the count
        // when the end dialog opens. Result 2, the language switch, counts as neither right nor
        // wrong.
        if (result == 3) line_advance();
        break;
    default: break;
    }
}

// No savescrg is needed, since quitdos saves and restores the area under its own box.
void quit_question() {
    foff(94, 421, 0, "ESC");
    key_caption(95, 105, "Exit", true);
    if (quitdos() == 1) {
        exitdos1();
        closegraph();
        pc_exit(0);
    }
    key_caption(95, 105, "Exit", false);
    fon(94, 421, 0, "ESC");
}

void command_menu() {
    menuoff(334, 421);
    key_caption(335, 344, "Menu ", true);
    // trmenu gives menu_exit after its own quit dialog was confirmed, so the question is not asked
    // again.
    if (trmenu() == menu_exit) {
        menuon();
        exitdos1();
        closegraph();
        pc_exit(0);
    }
    menuon();
    key_caption(335, 344, "Menu ", false);
}

void pause_practice() {
    freeze_sign();
    freeze("TAKORIN Pause !!");
}

// A savescrg here must be matched by one restore. tropen and trsetted restore the screen
// themselves, so F4 and a saved F7 have no restorescrg of their own.
void function_key(uint8_t scancode) {
    switch (scancode) {
    case scan::f1: show_help(); break;
    case scan::f2: {
        uint8_t weak[progress_key_count];
        savescrg();
        const int count = progress_screen(weak, practice_counts());
        restorescrg();
        if (count > 0) practise_drill(weak, count);
        break;
    }
    case scan::f3:
        savescrg();
        keyboard_chart();
        restorescrg();
        break;
    case scan::f4:
        savescrg();
        tropen();
        break;
    case scan::f5:
        savescrg();
        trgraph0(static_cast<int16_t>(score.kcount1));
        trgraph1(timer.timesec, lesson.file_name, static_cast<int16_t>(score.kcount));
        restorescrg();
        break;
    case scan::f6:
        savescrg();
        abouttr(170, 140, 470, 380);
        restorescrg();
        break;
    case scan::f7:
        savescrg();
        if (trset1(static_cast<int16_t>(lesson.now_file)) == 1) {
            trsetted();
        } else {
            scr2(0);
            restorescrg();
        }
        break;
    case scan::f8: restart_practice(); break;
    case scan::f9: sswapsound(); break;
    case scan::f10: command_menu(); break;
    case scan::ins: pause_practice(); break;
    default: break;
    }
}

} // namespace

void idle_step() {
    caltime();
    const uint16_t flags = bios_data_area()->kbdStat;
    struct Lamp {
        uint16_t bit;
        int16_t x, y, on;
    };
    static const Lamp lamps[] = {{numLockOn, 375, 30, LIGHTRED},
                                 {capsLockOn, 415, 30, YELLOW},
                                 {scrollLockOn, 455, 30, LIGHTGREEN}};
    // The lamps are repainted on each idle pass. The fill runs from the seed point to the DARKGRAY
    // outline whatever colour is inside, so it can both light a lamp and put it out, but it relies
    // on that outline being closed.
    for (const Lamp& lamp : lamps) {
        setfillstyle(SOLID_FILL, (flags & lamp.bit) ? lamp.on : int16_t{LIGHTGRAY});
        floodfill(lamp.x, lamp.y, DARKGRAY);
    }
    // Idle passes come far more often than the clock text changes, so the text is compared to keep
    // the slower work off most of them.
    if (std::strcmp(timer.rtime, practice.last_seen) != 0) once_per_second();
}

// Returns on Ctrl-Z alone; a confirmed quit from Esc or the menu ends the program inside the call
// through pc_exit.
void practice_loop() {
    for (;;) {
        // Whatever the last step did (a key typed, the language switched, a restart) shows
        // on the keyboard strip before the next key.
        keyboard_strip();
        if (!kbhit()) {
            idle_step();
            continue;
        }
        REGS regs{};
        // BIOS function 0 takes the key out of the buffer and would wait for one, which is why
        // kbhit is asked first.
        regs.h.ah = 0;
        int86(0x16, &regs, &regs);
        practice.tk = regs.h.al;
        practice.scancode = regs.h.ah;
        const uint8_t tk = practice.tk;

        if (tk == 0) {
            function_key(practice.scancode);
        } else {
            if (tk == ascii::enter)
                line_advance();
            else if (tk >= ascii::space)
                typed_character(tk, practice.scancode);
            speed_update();
            // Esc is known by its scan code, as Ctrl-[ gives the same character 27. Being below
            // 32, it is not judged as a typed key.
            if (practice.scancode == scan::esc) quit_question();
        }
        // Ctrl-Z leaves without a question. exitdos1 still draws, so it must run before
        // closegraph.
        if (tk == ascii::ctrl_z) {
            exitdos1();
            closegraph();
            return;
        }
    }
}

} // namespace takorin
