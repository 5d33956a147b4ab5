// The score of a run, the speed bar, the restarts and the end-of-practice dialog.
#include "takorin/practice/scoreboard.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "takorin/analyzer/trgraph.h"
#include "takorin/catalogue/catalogue.h"
#include "takorin/keys.h"
#include "takorin/practice/menu.h"
#include "takorin/practice/timer.h"
#include "takorin/practice/tr3.h"
#include "takorin/screen/box256.h"
#include "takorin/screen/keycaps.h"
#include "takorin/screen/ornaments.h"
#include "takorin/screen/panels.h"
#include "takorin/screen/raster.h"
#include "takorin/screen/screen_save.h"
#include "takorin/thai/lesson.h"
#include "takorin/thai/line.h"

namespace takorin {

ScoreState score;

namespace {

// The scoreboard parts that Init_scr and Init_scr1 both draw.
void clear_counts_and_time_bar() {
    boxfill(199, 14, 306, 47, 0);
    boxfill(199, 74, 306, 102, 0);
    show_lines_left();
}

void clear_time_bar() {
    box256(79, 386, 566, 397, 3, 7);
    boxon(79, 390, 475, 3);
}

// Choice of the end-of-practice dialog: 1 GRAPHS, 2 NEXT, 3 OK.
int16_t dialog_choice() {
    // The star for choice n is drawn at star_x[n - 1], so these follow the left-to-right order of
    // the buttons that endof_lesson draws.
    static const int16_t star_x[] = {265, 340, 415};
    int16_t selection = 1;
    for (;;) {
        while (!kbhit()) starxy(star_x[selection - 1], 277);
        const int code = modal_key();
        if (code == scan::left)
            selection = selection == 1 ? 3 : static_cast<int16_t>(selection - 1);
        if (code == scan::right)
            selection = selection == 3 ? 1 : static_cast<int16_t>(selection + 1);
        if (code == ascii::enter || code == ascii::space) return selection;
        // Esc counts as OK, which endof_lesson answers with nothing but the restart.
        if (code == ascii::esc) return 3;
    }
}

} // namespace

void freeze_sign() {
    boxfill(355, 68, 413, 102, 0);
    setcolor(YELLOW);
    settextstyle(SMALL_FONT, HORIZ_DIR, 4);
    outtextxy(357, 93, "  Freeze");
    setcolor(LIGHTRED);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    triangle(358, 90, 410, 90, 384, 70);
    setfillstyle(SOLID_FILL, LIGHTRED);
    // The seed must lie inside the outline just drawn: at y 88 the left edge is near x 361, so 363
    // is inside.
    floodfill(363, 88, LIGHTRED);
}

// The set time is kept as four digits: 0, 1, 3, 0 gives (0 * 10 + 1) * 60 + 3 * 10 + 0 = 90
// minutes.
PracticeCounts practice_counts() {
    return {.right = score.kcount,
            .wrong = score.kcount1,
            .seconds = timer.timesec,
            .minutes = timer.tmin,
            .minutes_set =
                (timer.hour21 * 10 + timer.hour22) * 60 + timer.min21 * 10 + timer.min22};
}

int16_t speedgay() {
    boxfill(330, 13, 340, 113, 0);
    settextstyle(SMALL_FONT, HORIZ_DIR, 4);
    setcolor(LIGHTRED);
    outtextxy(321, 2, "SPEED");
    setcolor(WHITE);
    outtextxy(313, 10, "400");
    outtextxy(313, 60, "200");
    outtextxy(317, 105, "0");
    return 0;
}

namespace {

// Net keys per started minute, divided by 4 because one pixel of the bar stands for 4 on the 0 to
// 400 scale. With 450 right, 50 wrong and tmin 1 it is 400 / 2 / 4 = 50, half the bar. The + 1
// also keeps the first minute from dividing by zero.
int32_t speed_now() {
    return ((score.kcount - score.kcount1) / (timer.tmin + 1)) / 4;
}

// Speeds of 99 to 101 are drawn 99 high, 102 and more fill the bar, and a negative speed leaves it
// empty.
void speed_bar(int32_t speed) {
    boxfill(330, 13, 340, 113, 0);
    if (speed == 100)
        speed = 99;
    else if (speed > 100)
        speed -= 2;
    // The bar is 100 pixels high: a faster learner fills it, and nothing goes above it.
    if (speed > 100) speed = 100;
    if (speed >= 0) boxfill(330, static_cast<int16_t>(113 - speed), 340, 113, 12);
}

} // namespace

// The speed is worked out once, so the bar drawn after the pause shows the same value that caused
// it.
void speed_update() {
    const int32_t speed = speed_now();
    if (speed == 100) {
        boxfill(330, 13, 340, 113, 0);
        freeze_sign();
        freeze("YOU are The Winner");
    }
    speed_bar(speed);
}

void draw_speed_bar() {
    speed_bar(speed_now());
}

// Clears the run's counts and elapsed time along with their display. The countdown digits in timer
// are not touched here.
int16_t Init_scr() {
    score.kcount = 0;
    score.kcount1 = 0;
    clear_counts_and_time_bar();
    timer.tsec = 0;
    timer.timesec = 0;
    timer.tmin = 0;
    // 79 is the left end of the groove that clear_time_bar draws, so the slider starts there.
    timer.tbarx = 79;
    clear_time_bar();
    show_lesson_name();
    speedgay();
    return 0;
}

// Blanks the display only; the counts and timer keep their values, which endof_lesson still needs
// for the graphs.
int16_t Init_scr1() {
    clear_counts_and_time_bar();
    clear_time_bar();
    return 0;
}

int16_t endof_lesson(const uint8_t* label, int16_t Ctime) {
    // Set before Init_scr1, which writes this number into the lines-left box.
    lesson.countline = 0;
    if (Ctime == 0) Init_scr1();
    winbox(170, 200, 300, 120);
    boxfill(190, 220, 450, 255, 0);
    rin_small(label, 200, 235, 12);
    button1(213, 272);
    button1(293, 272);
    button1(375, 272);
    setcolor(LIGHTCYAN);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    outtextxy(213, 280, "GRAPHS");
    outtextxy(303, 280, "NEXT");
    outtextxy(393, 280, "OK");

    // The graphs read score and timer, so they must be drawn before restart_practice puts the
    // counters back. That restart follows whichever button was chosen.
    switch (dialog_choice()) {
    case 1:
        savescrg();
        trgraph0(static_cast<int16_t>(score.kcount1));
        trgraph1(timer.timesec, lesson.file_name, static_cast<int16_t>(score.kcount));
        scr2(0);
        restorescrg();
        break;
    case 2:
        // Lesson numbers run round: 48 is followed by 49, and 49 by 0.
        lesson.now_file = lesson.now_file == 49 ? 0 : lesson.now_file + 1;
        nextfile(static_cast<int16_t>(lesson.now_file));
        break;
    default: break;
    }
    restart_practice();
    ++lesson.countline;
    return 0;
}

} // namespace takorin
