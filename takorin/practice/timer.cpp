// The practice timer. Nothing here runs on an interrupt: the idle step of the practice
// loop looks at the time of day and does one second's work whenever its text changed.
#include "takorin/practice/timer.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "takorin/practice/scoreboard.h"
#include "takorin/practice/tr3.h"
#include "takorin/screen/box256.h"
#include "takorin/screen/digits.h"
#include "takorin/screen/ornaments.h"
#include "takorin/screen/panels.h"
#include "takorin/screen/raster.h"

#include <cstring>

namespace takorin {

TimerState timer;

namespace {

const uint8_t time_up_question[] = {0xC8, 0xBF, 0xB2, 0xD0, 0xC4, 0xC3, 0xCE, 0xBB, 0xDB, 0xA1,
                                    0x20, 0xD0, 0xC1, 0xD9, 0xE0, 0xBF, 0xD3, 0xC8, 0xBF, 0xE0,
                                    0xC8, 0xC1, 0xDC, 0xCA, 0xD4, 0xBF, 0xE0, 0xA3, 0xCC, 0x00};

// An 8 lights all seven segments, so drawing it in the background colour 7 wipes whatever digit
// stood there before the new one is drawn.
void change_digit(int16_t x, int16_t value) {
    digitalno(x, 435, 8, 7);
    digitalno(x, 435, value, 12);
}

// Takes one minute off the four-digit countdown, borrowing from right to left. From 0:10 it goes
// to 0:09; from 1:00 min1 falls to -1, hour2 gives up one and the minutes become 59; from 10:00
// both hour digits change and the result is 09:59.
void minute_step() {
    ++timer.tmin;
    // The old digit is redrawn in the background colour while its value is still known; after the
    // change below it could no longer be erased this way.
    digitalno(602, 435, timer.min2, 7);
    if (timer.min2 > 0) {
        --timer.min2;
    } else {
        timer.min2 = 9;
        digitalno(577, 435, timer.min1, 7);
        --timer.min1;
        if (timer.min1 < 0) {
            if (timer.hour2 > 0) {
                --timer.hour2;
                change_digit(45, timer.hour2);
                timer.min1 = 5;
            } else if (timer.hour1 > 0) {
                --timer.hour1;
                timer.hour2 = 9;
                timer.min1 = 5;
                change_digit(45, timer.hour2);
                change_digit(20, timer.hour1);
            }
        }
        digitalno(577, 435, timer.min1, 12);
    }
    digitalno(577, 435, timer.min1, 12);
    digitalno(602, 435, timer.min2, 12);
}

void draw_elapsed_time() {
    const PracticeState& p = practice;
    char text[elapsed_text_room];
    format_elapsed(text, p.elapsed_hours, p.elapsed_minutes, p.elapsed_seconds);
    boxfill(52, 86, 110, 99, 7);
    setcolor(LIGHTCYAN);
    settextstyle(SMALL_FONT, HORIZ_DIR, 5);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    outtextxy(82, 86, text);
    // The text above is centred on x 82. Left alignment is put back because draw_clock and other
    // text here rely on it without setting it.
    settextjustify(LEFT_TEXT, TOP_TEXT);
}

// Counts one observed second and carries it into minutes and hours. After 23:59:59 it starts again
// at 0:0:0.
void show_elapsed_time() {
    PracticeState& p = practice;
    if (++p.elapsed_seconds >= 60) {
        p.elapsed_seconds = 0;
        if (++p.elapsed_minutes >= 60) {
            p.elapsed_minutes = 0;
            if (++p.elapsed_hours >= 24) p.elapsed_hours = 0;
        }
    }
    draw_elapsed_time();
}

void draw_clock() {
    boxfill(532, 89, 582, 99, 7);
    setcolor(LIGHTGREEN);
    settextstyle(SMALL_FONT, HORIZ_DIR, 4);
    outtextxy(530, 90, timer.rtime);
}

void draw_slider() {
    boxfill(timer.tbarx, 386, static_cast<int16_t>(timer.tbarx + 5), 397, 7);
    boxoff(timer.tbarx, 386, 5, 11);
}

// The eye and the logo's stroke in the blink phase that was drawn last.
void draw_blink(int16_t phase) {
    if (phase == 0) {
        setcolor(YELLOW);
        line(558, 48, 558, 70);
        eye(232, 129, 0);
    } else {
        setcolor(MAGENTA);
        line(558, 52, 558, 70);
        eye(232, 129, 1);
    }
}

// VALUE in decimal at AT; returns the end.
char* put_decimal(char* at, int value) {
    // Negating in unsigned arithmetic also works for the smallest int, whose positive value does
    // not fit an int. That value, 2147483648, just fills the ten digits.
    unsigned rest = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    if (value < 0) *at++ = '-';
    char digits[10];
    int n = 0;
    // The digits come out last first, so 305 is stored as 5, 0, 3 and copied backwards. Testing at
    // the end of the loop gives zero its one digit.
    do {
        digits[n++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest);
    while (n) *at++ = digits[--n];
    return at;
}

} // namespace

void format_elapsed(char* out, int hours, int minutes, int seconds) {
    out = put_decimal(out, hours);
    *out++ = ':';
    out = put_decimal(out, minutes);
    *out++ = ':';
    *put_decimal(out, seconds) = '\0';
}

int16_t caltime() {
    pc_time_t now;
    pc_time(&now);
    const char* text = pc_ctime(&now);
    // In the ctime layout "Thu Jan 01 12:34:56 1970" the character at index 10 is the space before
    // the hour, so nine characters give " 12:34:56".
    std::memcpy(timer.rtime, text + 10, 9);
    timer.rtime[9] = '\0';
    return 0;
}

// Expects caltime to have put the new time into rtime. The counters go up before the minute and
// end tests, so the countdown first moves on the 60th second.
void once_per_second() {
    draw_clock();

    ++timer.timesec;
    ++timer.tsec;
    // The slider moves 8 pixels a second from 79. After 59 steps it is at 551, still inside the
    // bar that ends at 566, and the 60th second starts a new sweep.
    if (timer.tsec >= 60) {
        timer.tbarx = 79;
        timer.tsec = 0;
        box256(79, 386, 566, 397, 3, 7);
        boxon(79, 390, 475, 3);
    } else {
        boxfill(timer.tbarx, 386, static_cast<int16_t>(timer.tbarx + 8), 397, 12);
        timer.tbarx = static_cast<int16_t>(timer.tbarx + 8);
    }
    draw_slider();

    if (timer.timesec % 60 == 0) minute_step();
    // The dialog keeps control until it is answered, and it restarts the practice before it
    // returns. The steps below then finish this second on the restarted screen.
    if (timer.min2 == 0 && timer.min1 == 0 && timer.hour2 == 0 && timer.hour1 == 0)
        endof_lesson(time_up_question, 1);

    practice.blink = practice.blink == 1 ? 0 : 1;
    draw_blink(practice.blink);
    // Marks this second as done. A filled last_seen also tells redraw_timer that there is
    // something to draw.
    std::memcpy(practice.last_seen, timer.rtime, sizeof practice.last_seen);
    show_elapsed_time();
}

// Draws from the stored state and counts nothing, which is why it calls draw_elapsed_time and not
// show_elapsed_time. The passed part of the bar, built in 8-pixel pieces by once_per_second, is
// filled in one go.
void redraw_timer() {
    if (practice.last_seen[0] == 0) return; // no second has been counted yet
    draw_clock();
    if (timer.tbarx > 79) boxfill(79, 386, timer.tbarx, 397, 12);
    draw_slider();
    draw_blink(practice.blink);
    draw_elapsed_time();
}

// Takes single decimal digits, so 1:30 is 0, 1, 3, 0. The second set of fields keeps the chosen
// time, from which return_time refills the countdown.
void set_time(int16_t h1, int16_t h2, int16_t m1, int16_t m2) {
    timer.hour1 = timer.hour21 = h1;
    timer.hour2 = timer.hour22 = h2;
    timer.min1 = timer.min21 = m1;
    timer.min2 = timer.min22 = m2;
}

void return_time() {
    timer.hour1 = timer.hour21;
    timer.hour2 = timer.hour22;
    timer.min1 = timer.min21;
    timer.min2 = timer.min22;
}

// Draws the countdown as it stands, so set_time or return_time has to run first. It restarts the
// sweep and the seconds but leaves tmin, which Init_scr zeroes.
int16_t set_time1() {
    change_digit(20, timer.hour1);
    change_digit(45, timer.hour2);
    change_digit(577, timer.min1);
    change_digit(602, timer.min2);
    timer.tsec = 0;
    timer.timesec = 0;
    timer.tbarx = 79;
    box256(79, 386, 566, 397, 3, 7);
    boxon(79, 390, 475, 3);
    return 0;
}

} // namespace takorin
