// The key-press analyzer: per character, which share of the attempts was right and which
// wrong, with the elapsed time, the speed and the two totals.
#include "takorin/analyzer/trgraph.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "takorin/analyzer/rome.h"
#include "takorin/keys.h"
#include "takorin/screen/digits.h"
#include "takorin/screen/panels.h"
#include "takorin/screen/raster.h"
#include "takorin/screen/title.h"
#include "takorin/thai/glyph.h"
#include "takorin/thai/lesson.h"
#include "takorin/thai/line.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace takorin {

namespace {

// The counts all the charts read, indexed by character code. The pointers are stored without
// copying, so the arrays must outlive the drawing, and both must be set before boxgraph or
// show_graph runs. trgraph1 reads Sright up to code 254.
struct AnalyzerState {
    const uint16_t* Sright = nullptr;
    const uint16_t* Swrong = nullptr;
    // Set by trgraph0, which has to run before trgraph1 for the total to belong to the current
    // run.
    int16_t nowrong = 0;
};
AnalyzerState analyzer;

const char time_label[] = "\xD0\xC4\xC3\xCE";                                   // time
const char speed_label[] = "\xA3\xC4\xCE\xBF\xD0\xC1\xDF\xC4/\xB7\xCE\xB5\xDA"; // speed/minute

void polyline(const int (*points)[2], int count) {
    for (int i = 1; i < count; ++i)
        line(points[i - 1][0], points[i - 1][1], points[i][0], points[i][1]);
}

// The legend of a total: a raised frame, 51 wide, with a sunken box at (x + 4, y + 4)
// holding a lamp in the bars' colour, and a thick mark of two strokes.
struct Stroke {
    int x1, y1, x2, y2;
};
void legend(int16_t x, int16_t y, int16_t high, const int16_t (&lamp)[4], int16_t lamp_colour,
            int mark_colour, const Stroke (&mark)[2]) {
    boxon(x, y, 51, high);
    boxoff(static_cast<int16_t>(x + 4), static_cast<int16_t>(y + 4), 19, 8);
    // The lamp and the mark come in screen coordinates, not relative to x and y, so moving a
    // legend means changing them too.
    boxfill(lamp[0], lamp[1], lamp[2], lamp[3], lamp_colour);
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    setcolor(mark_colour);
    for (const Stroke& s : mark) line(s.x1, s.y1, s.x2, s.y2);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
}

// A seven-segment digit in its sunken 23 x 38 frame.
void framed_digit(int16_t frame_x, int16_t digit_value) {
    boxoff(frame_x, 393, 23, 38);
    digitalno(static_cast<int16_t>(frame_x + 4), 397, digit_value, 12);
}

// The small line chart on a pedestal of the backdrop.
struct ChartPicture {
    int axes[3][2];
    int red[4][2];
    int yellow[4][2];
};
constexpr ChartPicture left_picture = {{{28, 411}, {28, 455}, {80, 455}},
                                       {{30, 433}, {38, 450}, {53, 427}, {80, 435}},
                                       {{32, 450}, {39, 418}, {48, 440}, {81, 416}}};
constexpr ChartPicture right_picture = {{{557, 411}, {557, 455}, {611, 455}},
                                        {{559, 433}, {567, 450}, {582, 427}, {609, 435}},
                                        {{561, 450}, {568, 418}, {577, 440}, {609, 416}}};

void chart_picture(const ChartPicture& picture) {
    setcolor(LIGHTGREEN);
    polyline(picture.axes, 3);
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    setcolor(LIGHTRED);
    polyline(picture.red, 4);
    setcolor(YELLOW);
    polyline(picture.yellow, 4);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
}

// Columns of a chart page: page 0 starts at code 32 with 17, the others at 16n + 33.
int first_code(int16_t page) {
    // Page 0 takes one code more, 32 to 48, so page 1 starts at 16 + 33 = 49. This and columns
    // must agree, or codes would be left out or shown twice.
    return page == 0 ? 32 : 16 * page + 33;
}
int columns(int16_t page) {
    return page == 0 ? 17 : 16;
}

void x_axis() {
    setcolor(LIGHTRED);
    line(100, 325, 530, 325);
}

} // namespace

int16_t show(const uint16_t* aa, const uint16_t* bb) {
    analyzer.Sright = aa;
    analyzer.Swrong = bb;
    return 0;
}

int16_t trgraph0(int16_t wrong) {
    analyzer.nowrong = wrong;
    return 0;
}

int16_t boxgraph(int16_t noof_scr, uint8_t ch) {
    // The bars are shares of this character's own attempts, 150 pixels being 100 %. With 3 right
    // and 1 wrong, hr = 450 / 4 = 112 and hw = 150 / 4 = 37. Without attempts both heights stay 0
    // and nothing is divided by zero.
    const unsigned right = analyzer.Sright[ch], wrong = analyzer.Swrong[ch];
    int16_t hr = 0, hw = 0;
    if (right + wrong != 0) {
        // Whole numbers give the double quotient's truncation: with counts of 16 bits, no
        // quotient lies nearer a whole number than rounding could carry it.
        hr = static_cast<int16_t>(150u * right / (right + wrong));
        hw = static_cast<int16_t>(150u * wrong / (right + wrong));
    }
    const int16_t x = static_cast<int16_t>(26 * noof_scr);
    // The text over a bar is the count itself, not the share; a count of zero gets none. Eight
    // bytes hold the longest, 65535.
    char text[8];
    settextstyle(SMALL_FONT, VERT_DIR, 4);
    settextjustify(LEFT_TEXT, BOTTOM_TEXT);
    if (wrong != 0) {
        std::snprintf(text, sizeof text, "%u", wrong);
        setcolor(LIGHTRED);
        outtextxy(x + 115, 320 - hw, text);
    }
    if (right != 0) {
        std::snprintf(text, sizeof text, "%u", right);
        setcolor(LIGHTGREEN);
        outtextxy(x + 107, 320 - hr, text);
    }
    // The two bars meet at x + 116 and x + 117, where show_graph puts the column's tick (117 + 26
    // * i); the two must move together.
    boxfill(static_cast<int16_t>(x + 110), static_cast<int16_t>(325 - hr),
            static_cast<int16_t>(x + 116), 325, 10);
    boxfill(static_cast<int16_t>(x + 117), static_cast<int16_t>(325 - hw),
            static_cast<int16_t>(x + 123), 325, 12);
    return 0;
}

int16_t show_graph(int16_t page) {
    const int first = first_code(page);
    for (int i = 0; i < columns(page); ++i) {
        const int code = first + i;
        // This cuts the last page short: page 12 starts at 225 and ends with 228, after four
        // columns.
        if (code >= 229) break;
        const int16_t x = static_cast<int16_t>(117 + 26 * i);
        Dis_char_XY(0, 0, static_cast<uint8_t>(code), x, 340, 12);
        setcolor(LIGHTRED);
        line(x, 325, x, 330);
        boxgraph(static_cast<int16_t>(i), static_cast<uint8_t>(code));
    }
    return 0;
}

int16_t pic_graph(int16_t right, int16_t wrong) {
    chart_picture(left_picture);
    chart_picture(right_picture);

    char text[16];
    legend(225, 110, 16, {231, 116, 246, 120}, GREEN, LIGHTGREEN,
           {{255, 118, 257, 123}, {257, 123, 269, 114}}); // a tick
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    // The total is written in the colour that legend left current, that of its mark.
    std::snprintf(text, sizeof text, "%d", right);
    const size_t digits = std::strlen(text);
    // A longer number starts further left: 7 at 185, 42 at 165, 130 at 145. The test keeps digits
    // - 1 within the three entries.
    if (digits <= 3 && right >= 0) {
        static const int16_t at[] = {185, 165, 145};
        outtextxy(at[digits - 1], 110, text);
    }

    legend(352, 109, 17, {358, 114, 374, 120}, RED, LIGHTRED,
           {{381, 112, 397, 123}, {381, 123, 397, 112}}); // a cross
    std::snprintf(text, sizeof text, "%d", wrong);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    outtextxy(440, 110, text);
    return 0;
}

PageKey page_key() {
    const int code = modal_key();
    if (code == ascii::esc) return PageKey::esc;
    if (code == ascii::enter) return PageKey::enter;
    if (code == scan::up || code == scan::right) return PageKey::forward;
    if (code == scan::left || code == scan::down) return PageKey::back;
    return PageKey::other;
}

int16_t show_g() {
    show(lesson.pRight, lesson.pWrong);
    return 0;
}

void trgraph1(int32_t time1, const char* fname, int16_t right) {
    const int16_t hour = static_cast<int16_t>(time1 / 3600);
    const int16_t min = static_cast<int16_t>((time1 % 3600) / 60);
    const int16_t sec = static_cast<int16_t>(time1 % 60);
    // Points the charts at the current lesson's counters, replacing any pair given to show
    // earlier; the sum below already reads them.
    show_g();

    // The sum is kept in 16 bits; unsigned, so a long run cannot turn the speed negative.
    uint16_t tot_speed = 0;
    for (int code = 0; code < 255; ++code)
        tot_speed = static_cast<uint16_t>(tot_speed + analyzer.Sright[code]);
    // A started minute counts as a whole one: 200 right presses in 90 seconds give 200 / 2 = 100.
    // With no time at all the division is skipped and the sum itself is shown.
    const uint16_t minutes = static_cast<uint16_t>(time1 / 60 + (sec != 0 ? 1 : 0));
    if (minutes != 0) tot_speed = static_cast<uint16_t>(tot_speed / minutes);

    rome();
    boxoff(106, 436, 423, 35);
    boxoff(230, 404, 203, 27);
    // The seconds have no digits but this bar, 3 pixels each: 59 seconds reach x 407, still within
    // the width of the box below it.
    boxfill(230, 398, static_cast<int16_t>(230 + 3 * sec), 400, 4);
    setcolor(LIGHTGREEN);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
    outtextxy(275, 405, fname);

    framed_digit(106, static_cast<int16_t>(hour / 10));
    framed_digit(131, static_cast<int16_t>(hour % 10));
    framed_digit(168, static_cast<int16_t>(min / 10));
    framed_digit(193, static_cast<int16_t>(min % 10));
    boxoff(159, 405, 4, 4);
    boxoff(159, 416, 4, 4);
    rin_small(time_label, 145, 372, LIGHTGREEN);

    framed_digit(450, static_cast<int16_t>(tot_speed / 100));
    framed_digit(478, static_cast<int16_t>((tot_speed % 100) / 10));
    framed_digit(506, static_cast<int16_t>(tot_speed % 10));
    rin_small(speed_label, 414, 372, LIGHTGREEN);

    pic_graph(right, analyzer.nowrong);

    shadowed_title(212, 20, 3, " KEY  ANALYZER", LIGHTBLUE);

    uint8_t page = 0;
    show_graph(page);

    setcolor(LIGHTRED);
    settextstyle(SMALL_FONT, HORIZ_DIR, 4);
    // The justification is still the one boxgraph set, LEFT_TEXT and BOTTOM_TEXT, so y is the
    // lower edge of these texts.
    outtextxy(90, 165, "100");
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    outtextxy(95, 153, "%");
    outtextxy(95, 338, "0");
    line(100, 325, 530, 325);
    line(100, 175, 100, 325);
    // Marks at 100, 75, 50 and 25 % of the 150 pixels a full bar takes, with half pixels dropped:
    // 75 % is 112.5 above 325, drawn at 212.
    for (int y : {175, 212, 250, 287}) line(97, y, 100, y);

    for (PageKey key; (key = page_key()) != PageKey::esc && key != PageKey::enter;) {
        if (key != PageKey::other) {
            // The wipe starts right of the vertical axis, so that and its labels stay. It takes
            // most of the horizontal axis, which x_axis puts back after the new bars.
            boxfill(107, 150, 545, 364, 0);
            if (key == PageKey::forward && page < 12) {
                // Page 6, codes 129 to 144, is stepped over both ways: 5 goes to 7 and 7 to 5. The
                // bounds keep the unsigned page from wrapping below 0 or passing page 12.
                if (++page == 6) ++page;
            } else if (key == PageKey::back && page > 0) {
                if (--page == 6) --page;
            }
            show_graph(page);
        }
        x_axis();
    }
    // Otherwise the bars' vertical small font and bottom justification could stay in force for
    // whatever is drawn next.
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
}

} // namespace takorin
