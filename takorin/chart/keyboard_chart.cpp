/*
 * Draws a full-screen picture of the keyboard in the layout in force, points out the character the
 * learner types next, and holds it until a key closes it. The character is read at the lesson's
 * current position and looked up once; the resulting place decides which caps are lit and what the
 * line under the finger legend says, in Thai and English. The lesson position is only read, so
 * typing can go on where it stood. On leaving, the font and justification are reset, but the
 * picture that was covered is not redrawn here.
 */
#include "takorin/chart/keyboard_chart.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "takorin/keys.h"
#include "takorin/screen/panels.h"
#include "takorin/screen/raster.h"
#include "takorin/screen/title.h"
#include "takorin/thai/font.h"
#include "takorin/thai/glyph.h"
#include "takorin/thai/lesson.h"
#include "takorin/thai/line.h"
#include "takorin/thai/thai_code.h"

namespace takorin {

namespace {

const char title_thai[] = "\xD1\xB9\xE1\xB7\xBC\xD9\xBF\xBC\xE4"; // แป้นพิมพ์
// These names, the English ones and finger_colour share one index, so a change of order in one
// must be made in all three.
const char* const finger_names[5] = {"\xB7\xD9\xE1\xC4\xA1\xE1\xCA\xC0", // นิ้วก้อย little
                                     "\xB7\xD9\xE1\xC4\xB7\xCE\xA5", // นิ้วนาง ring
                                     "\xB7\xD9\xE1\xC4\xA1\xC3\xCE\xA5", // นิ้วกลาง middle
                                     "\xB7\xD9\xE1\xC4\xA8\xDA\xE1", // นิ้วชี้ index
                                     "\xB7\xD9\xE1\xC4\xD2\xB9\xE1\xA5"}; // นิ้วโป้ง thumb
const char* const finger_english[5] = {"little", "ring", "middle", "index", "thumbs"};

bool thai_typing() {
    return layout.ThaiKey != 0;
}

void legend() {
    for (int f = 0; f < 5; ++f) {
        // Five entries 118 apart. The top at 348 clears the space bar, which chart_board puts at
        // 76 + 4 * 56 = 300 and makes 36 high.
        const int x = 40 + 118 * f, y = 348;
        boxfill(static_cast<int16_t>(x), static_cast<int16_t>(y + 8), static_cast<int16_t>(x + 14),
                static_cast<int16_t>(y + 22), finger_colour[f]);
        setcolor(BLACK);
        rectangle(x, y + 8, x + 14, y + 22);
        rin_small(finger_names[f], static_cast<int16_t>(x + 20), static_cast<int16_t>(y), BLUE);
        settextstyle(SMALL_FONT, HORIZ_DIR, 4);
        setcolor(DARKGRAY);
        outtextxy(x + 20, y + 26, finger_english[f]);
    }
}

// The line below the legend, in Thai above and in English below it.
constexpr int thai_y = 396, english_y = 426, next_char_y = 410;

const char next_thai[] = "\xB4\xDD\xB2\xD4\xB9"; // ถัดไป
const char no_more_thai[] =
    "\xB8\xB5\xD0\xC1\xDA\xC0\xB7\xB7\xDA\xE1\xD4\xBF\xE0\xBF\xDA\xD3\xC8"
    "\xE1\xBC\xD9\xBF\xBC\xE4\xCA\xDA\xA1\xD1\xC3\xE1\xC4"; // บทเรียนนี้ไม่มีให้พิมพ์อีกแล้ว
const char shift_thai[] = "\xA1\xB2 Shift \xA3\xE1\xCE\xA5\xD4\xC4\xE1"; // กด Shift ค้างไว้
const char two_keys_thai[] = "\xB3\xE1\xCA\xA5\xA1\xB2\xC7\xCA\xA5\xB9\xD7\xE0\xBF"; // ต้องกดสองปุ่ม
const char then_thai[] = "\xD1\xC3\xE1\xC4";                                         // แล้ว
const char no_key_thai[] =
    "\xD1\xB9\xE1\xB7\xBC\xD9\xBF\xBC\xE4\xB7\xDA\xE1\xD4\xBF\xE0\xBF\xDA"
    "\xB9\xD7\xE0\xBF\xA2\xCA\xA5\xB3\xDD\xC4\xB7\xDA\xE1"; // แป้นพิมพ์นี้ไม่มีปุ่มของตัวนี้
const char no_english_key_thai[] =
    "\xB9\xD7\xE0\xBF\xCA\xDD\xA5\xA1\xC2\xC6\xD4\xBF\xE0\xBF\xDA\xB3\xDD\xC4\xB7\xDA\xE1: ~ "
    "\xD0\xB9\xC3\xDA\xE0\xC0\xB7\xD0\xB9\xDF\xB7\xD4\xB5\xC0"; // ปุ่มอังกฤษไม่มีตัวนี้: ~ เปลี่ยนเป็นไทย

// One message of the line, in both languages, from x.
void say(int x, const char* thai, const char* english) {
    rin_small(thai, static_cast<int16_t>(x), thai_y, BLUE);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1);
    setcolor(BLUE);
    outtextxy(x, english_y, english);
}

// The character the learner types next, and where it is.
void next_line(uint8_t code, bool found, const KeyPlace& place) {
    if (code == 0) {
        say(40, no_more_thai, "The lesson has no more to type.");
        return;
    }
    say(40, next_thai, "Next:");
    // Space and Enter are written as words, in the blue that say has just set. Other characters
    // are drawn as glyphs, for which x is the centre and not the left edge.
    if (place.space || place.enter) {
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1);
        outtextxy(100, next_char_y + 2, place.space ? "Space" : "Enter");
    } else {
        cap_character(code, 110, next_char_y, RED);
    }
    if (found) {
        if (place.shift) say(160, shift_thai, "with Shift");
        return;
    }
    KeyPlace nikhahit, aa;
    // Reached only when no single key gives the character. This test has to precede the one for
    // the layout, or a Thai layout without a key for ำ would report none instead of naming the two
    // that make it.
    if (code == SARA_AM && key_place(NIKHAHIT, nikhahit) && key_place(SARA_AA, aa)) {
        say(160, two_keys_thai, "takes two keys:");
        cap_character(NIKHAHIT, 310, next_char_y, RED);
        say(334, then_thai, "then");
        cap_character(SARA_AA, 390, next_char_y, RED);
    } else if (thai_typing()) {
        say(160, no_key_thai, "no key of this layout gives it");
    } else {
        say(160, no_english_key_thai, "no English key gives it: ~ switches to Thai");
    }
}

} // namespace

void keyboard_chart() {
    const uint8_t next = pattern_has(lines.Cur_pointer) ? pattern_at(lines.Cur_pointer) : 0;
    KeyPlace place;
    // For 0 or the end mark key_place is not called, so place keeps its row of -1 and caps_of
    // lights no cap.
    const bool found = next != 0 && next != end_of_lesson && key_place(next, place);

    boxfill(0, 0, 639, 479, BLUE);
    winbox(8, 8, 624, 464);
    shadowed_title(40, 24, 3, "KEYBOARD", BLUE);
    rin_small(title_thai, 190, 26, BLUE);
    if (thai_typing()) {
        rin_small(layout.Kasammane ? kedmanee_name : pattachote_name, 290, 26, RED);
    } else {
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
        setcolor(RED);
        outtextxy(290, 30, "English");
    }
    settextstyle(SMALL_FONT, HORIZ_DIR, 4);
    setcolor(DARKGRAY);
    outtextxy(430, 40, "Esc, Enter or F3: back");

    draw_keyboard(chart_board, caps_of(place));
    legend();
    next_line(next == end_of_lesson ? 0 : next, found, place);

    for (;;) {
        const int code = getch();
        // An extended key arrives as 0 followed by its scan code. The second read is needed for
        // each of them, not just F3, or the scan code would be taken for a character on the next
        // round.
        if (code == 0) {
            if (getch() == scan::f3) break;
            continue;
        }
        if (code == ascii::enter || code == ascii::esc) break;
    }
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
}

} // namespace takorin
