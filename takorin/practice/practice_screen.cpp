// The practice screen, drawn once at start-up in an order in which later drawing covers
// earlier drawing and every flood fill finds its outline already there.
#include "platform/graphics.h"
#include "takorin/chart/keyboard_strip.h"
#include "takorin/practice/lines.h"
#include "takorin/practice/scoreboard.h"
#include "takorin/practice/signs.h"
#include "takorin/practice/start_load.h"
#include "takorin/practice/timer.h"
#include "takorin/practice/tr3.h"
#include "takorin/screen/box256.h"
#include "takorin/screen/digits.h"
#include "takorin/screen/effects.h"
#include "takorin/screen/keycaps.h"
#include "takorin/screen/ornaments.h"
#include "takorin/screen/panels.h"
#include "takorin/screen/raster.h"
#include "takorin/screen/screen_save.h"
#include "takorin/settings/help.h"
#include "takorin/thai/glyph.h"
#include "takorin/thai/lesson.h"
#include "takorin/thai/line.h"
#include "takorin/thai/thai_code.h"

#include <cstdio>

namespace takorin {

namespace {

void countdown_digits(int16_t x, int16_t value) {
    boxoff(static_cast<int16_t>(x - 4), 431, 23, 38);
    digitalno(x, 435, 8, 7);
    digitalno(x, 435, value, 12);
}

} // namespace

// The lesson-name box, written again whenever the lesson changes.
void show_lesson_name() {
    settextstyle(SMALL_FONT, HORIZ_DIR, 4);
    setcolor(YELLOW);
    box256(305, 121, 404, 135, 3, 7);
    outtextxy(318, 123, lesson.file_name);
}

// The lines-left box.
void show_lines_left() {
    char text[8];
    box256(264, 121, 297, 135, 3, 7);
    setcolor(LIGHTGREEN);
    settextstyle(SMALL_FONT, HORIZ_DIR, 4);
    std::snprintf(text, sizeof text, "%d", lesson.countline);
    outtextxy(275, 123, text);
}

// The help screen as F1 shows it, with the F1 key cap pressed meanwhile.
void show_help() {
    foff(174, 421, 4, "F1");
    savescrg();
    mainhelp(sounds.sstat == 0 ? 1 : 0);
    scr2(0);
    restorescrg();
    fon(174, 421, 4, "F1");
}

namespace {

// The box of a key count: the outline in color (the line style is the caller's), black
// inside, and the divider between the mark and the digits.
void counter_box(int y, int color) {
    setcolor(color);
    rectangle(166, y, 308, y + 40);
    setfillstyle(SOLID_FILL, BLACK);
    floodfill(171, y + 5, color);
    line(196, y, 196, y + 40);
}

// Everything of the practice screen that does not depend on the lesson.
void draw_practice_screen() {
    box256(0, 0, 639, 479, 3, 7);
    kbflag1(349, 15, 12);
    kbflag1(389, 15, 14);
    kbflag1(429, 15, 10);

    boxfill(352, 65, 470, 105, 0);
    setcolor(RED);
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    line(416, 65, 416, 105);
    rectangle(350, 65, 470, 105);

    setcolor(LIGHTCYAN);
    settextstyle(SMALL_FONT, HORIZ_DIR, 4);
    outtextxy(358, 70, "  .Life.");
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    triangle(358, 83, 410, 83, 384, 100);
    setfillstyle(SOLID_FILL, LIGHTCYAN);
    floodfill(380, 90, LIGHTCYAN);

    setcolor(LIGHTRED);
    outtextxy(428, 90, "Sound");
    circle(443, 79, 10);
    circle(443, 79, 5);
    setfillstyle(SOLID_FILL, LIGHTRED);
    floodfill(444, 79, LIGHTRED);

    rectangle(2, 2, 637, 477);
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);

    counter_box(65, LIGHTRED); // wrong keys: a cross
    line(172, 98, 189, 72);
    line(172, 72, 189, 98);

    counter_box(12, YELLOW); // right keys: a tick
    line(178, 44, 189, 18);
    line(178, 44, 174, 40);

    setcolor(LIGHTCYAN);
    rectangle(0, 0, 639, 115);
    boxfill(15, 139, 625, 383, 8);
    rectangle(0, 0, 639, 479);
    rectangle(0, 400, 639, 479);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);

    setcolor(LIGHTGREEN);
    settextstyle(SMALL_FONT, HORIZ_DIR, 4);
    outtextxy(355, 3, " Num   Caps  Scroll");

    trlogo(508, 8);
    edged_frame(531, 88, 583, 100, 583, BLACK, WHITE);
    trlogo0(30, 8);
    edged_frame(51, 85, 111, 100, 110, BLACK, WHITE);

    edged_frame(67, 18, 97, 33, 96, WHITE, BLACK); // the language sign, raised
    setcolor(YELLOW);
    settextstyle(SMALL_FONT, HORIZ_DIR, 5);
    outtextxy(71, 20, "ENG");

    boxoff(223, 119, 35, 19);
    eye(232, 129, 0);
    boxoff(263, 120, 35, 16);
    boxoff(304, 120, 100, 16);
    boxon(79, 390, 475, 3);

    for (int16_t k = 0; k < 6; ++k) button(static_cast<int16_t>(94 + 80 * k), 421);
    for (int16_t k = 0; k < 6; ++k) boxoff(static_cast<int16_t>(94 + 80 * k), 407, 50, 12);

    key_captions();
    outtextxy(500, 410, "Pause");

    setcolor(YELLOW);
    outtextxy(108, 442, "Esc                                      ~        Ins");
    outtextxy(192, 442, "F1");
    outtextxy(272, 442, "F9");
    outtextxy(347, 442, "F10");

    rin_small("\xA8\xDD\xE0\xC4\xD2\xBF\xA5", 12, 412, MAGENTA); // hours
    countdown_digits(20, 0);
    countdown_digits(45, 0);
    rin_small("\xB7\xCE\xB5\xDA", 577, 412, MAGENTA); // minutes
    countdown_digits(577, 0);
    countdown_digits(602, 5);

    speedgay();
}

void practice_frame() {
    boxoff(15, 140, 610, 244);
    boxoff(14, 139, 611, 245);
}

} // namespace

void scr1(int16_t check) {
    if (check) Read_font();
    screen_save.redraw = redraw_practice_screen;
    draw_practice_screen();
    Init_score();
    show_lesson_name();
    show_lines_left();
    rin_pattern0(1, model_x, model_y, following_y, 10, 2);
    practice_frame();
    keyboard_strip();

    show_help();
    sound1();
}

void redraw_practice_screen() {
    // The composition state as at start-up: the screen's Thai texts are drawn alike, and
    // the current line starts again anyway.
    lines.pen.chlevel0 = lines.pen.ch_high1 = 0;
    draw_practice_screen();
    countdown_digits(20, timer.hour1);
    countdown_digits(45, timer.hour2);
    countdown_digits(577, timer.min1);
    countdown_digits(602, timer.min2);
    show_lesson_name();
    show_lines_left();
    draw_counts();
    draw_speed_bar();
    redraw_timer();
    fon(174, 421, 4, "F1"); // as the help at start-up leaves it
    setkeythai(layout.ThaiKey);
    sounds.sound2 = sounds.sstat; // sswapsound draws the state it switches to
    sswapsound();
    // The current line starts again: what was typed of it is not on any copy.
    lines.Cur_pointer = lines.Cur_pointer1 = lines.model_start;
    const uint8_t thai = layout.ThaiKey;
    select_raster_color(lines.foreground); // the highlight takes it, as after a typed key
    rin_pattern0(1, model_x, model_y, following_y, 10, 2);
    layout.ThaiKey = thai;
    setkeythai(thai);
    practice_frame();
}

} // namespace takorin
