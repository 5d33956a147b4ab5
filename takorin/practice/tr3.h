// The typing practice: start-up, the practice screen and its loop.
#pragma once
#include <cstdint>

namespace takorin {

// What the practice loop keeps from start-up to the end of the program.
struct PracticeState {
    int16_t elapsed_hours = 0, elapsed_minutes = 0, elapsed_seconds = 0; // never reset
    int16_t blink = 0;       // phase of the eye and logo blink
    uint8_t tk = 0;          // character code of the last key
    uint8_t scancode = 0;    // scan code of the last key
    char last_seen[10] = {}; // the time-of-day text of the last idle step
};
extern PracticeState practice;

int trbreak();
void main1();
void scr1(int16_t check);

int16_t kbflag1(int16_t xx, int16_t yy, int16_t cc);
int16_t trlogo(int16_t xx, int16_t yy);
int16_t trlogo0(int16_t xx, int16_t yy);
int16_t button1(int16_t x, int16_t y);
// The outline of a triangle in the current colour and line style.
void triangle(int x1, int y1, int x2, int y2, int x3, int y3);
// The logo on a bevelled tile: its triangle's top edge at y + top, its stroke down to
// y + stroke_end (the practice screen's logo and the exit wall's differ only there).
void draw_logo(int16_t x, int16_t y, int16_t top, int16_t stroke_end);

// The restart of practice that F8, the menu's restart, a new lesson, saved settings and the
// end-of-practice dialog share: counters and countdown back to the start, the lesson's
// first lines shown. After a drill it is the stored lesson's again.
void restart_practice();

// Boxes of the practice screen that several screens write again.
void show_lesson_name();
void show_lines_left();
// The practice screen drawn afresh, the current line from its start: what a window whose
// screen save failed leaves behind.
void redraw_practice_screen();
// The right and wrong counts of the run in their boxes.
void draw_counts();
// The help screen as F1 opens it.
void show_help();

// The Life sign turned into the Freeze sign, before a pause.
void freeze_sign();

// The practice loop; returns when Ctrl+Z ends the program.
void practice_loop();
// One pass of the idle step: clock, lock-key lamps and, on a new second, the timer.
void idle_step();
// The work of one counted second.
void once_per_second();

} // namespace takorin
