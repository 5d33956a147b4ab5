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

#include <cstring>

namespace takorin {

namespace {

// The character keys of a PC keyboard as the BIOS gives them on a US layout: each key's
// character without and with Shift. The Thai layouts map these characters to theirs.
constexpr int rows = 4;
const char* const unshifted[rows] = {"`1234567890-=", "qwertyuiop[]\\", "asdfghjkl;'",
                                     "zxcvbnm,./"};
const char* const shifted[rows] = {"~!@#$%^&*()_+", "QWERTYUIOP{}|", "ASDFGHJKL:\"", "ZXCVBNM<>?"};
// The finger of each key in touch typing: 1-4 the left hand's little, ring, middle and
// index finger, 5-8 the right hand's index, middle, ring and little finger.
const char* const fingers[rows] = {"1123445567888", "1234455678888", "12344556788", "1234455678"};
// Each finger's colour (the two hands alike), and the thumbs'.
const int16_t finger_colour[5] = {LIGHTRED, YELLOW, LIGHTGREEN, LIGHTCYAN, LIGHTMAGENTA};
int finger_of(char f) {
    const int n = f - '1';
    return n < 4 ? n : 7 - n; // 0 little, 1 ring, 2 middle, 3 index
}

// Geometry: a key's cap is 38 x 52 at a pitch of 40; each row starts after its wide key.
constexpr int cap_w = 38, cap_h = 52, pitch = 40, row_pitch = 56, top = 76;
const int row_x[rows] = {24, 84, 96, 116};
int row_y(int row) {
    return top + row_pitch * row;
}

const char title_thai[] = "\xD1\xB9\xE1\xB7\xBC\xD9\xBF\xBC\xE4"; // แป้นพิมพ์
const char kedmanee[] = "\xD0\xA1\xC6\xBF\xB1\xDA";               // เกษมณี
const char pattachote[] = "\xB9\xDD\xB3\xB3\xD2\xA8\xB3\xD9";     // ปัตตโชติ
const char* const finger_names[5] = {"\xB7\xD9\xE1\xC4\xA1\xE1\xCA\xC0", // นิ้วก้อย little
                                     "\xB7\xD9\xE1\xC4\xB7\xCE\xA5", // นิ้วนาง ring
                                     "\xB7\xD9\xE1\xC4\xA1\xC3\xCE\xA5", // นิ้วกลาง middle
                                     "\xB7\xD9\xE1\xC4\xA8\xDA\xE1", // นิ้วชี้ index
                                     "\xB7\xD9\xE1\xC4\xD2\xB9\xE1\xA5"}; // นิ้วโป้ง thumb
const char* const finger_english[5] = {"little", "ring", "middle", "index", "thumbs"};

bool thai_typing() {
    return layout.ThaiKey != 0;
}

// What the key with the character ch of the US layout types now.
uint8_t typed_by(char ch) {
    const auto c = static_cast<uint8_t>(ch);
    return thai_typing() ? layout_key(c) : c;
}

// A dotted circle where a mark's letter would stand, as Thai keyboard charts print them.
void dotted_base(int x, int y, int16_t colour) {
    static const int8_t dots[][2] = {{0, -4}, {3, -3}, {4, 0},  {3, 3},
                                     {0, 4},  {-3, 3}, {-4, 0}, {-3, -3}};
    for (const auto& d : dots) putpixel(x + d[0], y + d[1], colour);
}

// One character at its place on a cap, centred on x; the body of the small face's letters
// stands between y + 3 and y + 13. A mark stands on a dotted circle where its letter's body
// would be, placed as the glyph engine places it on a letter: above it, or below for ◌ุ ◌ู.
void cap_character(uint8_t code, int x, int y, int16_t colour) {
    if (code == 0 || code == ' ') return;
    if (!is_mark(code)) {
        Dis_char_XY(1, 0, code, static_cast<int16_t>(x), static_cast<int16_t>(y), colour);
        return;
    }
    dotted_base(x, y + 8, DARKGRAY);
    Chang_font(0, 1);
    Pen pen = base_pen(Pen{}, O_ANG);
    pen.char_x = static_cast<int16_t>(x - pen.rear_char / 2);
    (void)Dis_char(pen, code, O_ANG, '\r', static_cast<int16_t>(y), colour);
}

void cap(int x, int y, int w, int h, int16_t face, bool lit) {
    boxfill(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + w),
            static_cast<int16_t>(y + h), lit ? int16_t{WHITE} : face);
    if (lit) {
        boxoff(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(w),
               static_cast<int16_t>(h));
        setcolor(RED);
        rectangle(x + 2, y + 2, x + w - 2, y + h - 2);
    } else {
        boxon(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(w),
              static_cast<int16_t>(h));
    }
}

void named_cap(int x, int y, int w, int16_t face, bool lit, const char* name) {
    cap(x, y, w, cap_h, face, lit);
    settextstyle(SMALL_FONT, HORIZ_DIR, 4);
    setcolor(BLUE);
    outtextxy(x + 5, y + cap_h - 16, name);
}

void character_key(int row, int column, const KeyPlace& next) {
    const int x = row_x[row] + pitch * column, y = row_y(row);
    const bool lit = next.row == row && next.column == column;
    cap(x, y, cap_w, cap_h, finger_colour[finger_of(fingers[row][column])], lit);
    const char lower = unshifted[row][column], upper = shifted[row][column];
    if (thai_typing()) {
        // The US key's own letter small at the top left, the Thai characters at the right:
        // with Shift above, without below.
        char us[2] = {lower, 0};
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
        setcolor(BLUE);
        outtextxy(x + 3, y + 4, us);
        cap_character(typed_by(upper), x + 26, y + 8, BLACK);
        cap_character(typed_by(lower), x + 26, y + 28, BLACK);
    } else if (lower >= 'a' && lower <= 'z') {
        cap_character(static_cast<uint8_t>(upper), x + 19, y + 12, BLACK);
    } else {
        cap_character(static_cast<uint8_t>(upper), x + 12, y + 2, BLACK);
        cap_character(static_cast<uint8_t>(lower), x + 26, y + 24, BLACK);
    }
    // The home keys carry a ridge, as the real keys do.
    if (row == 2 && (column == 3 || column == 6)) {
        setcolor(BLACK);
        line(x + 14, y + cap_h - 5, x + 24, y + cap_h - 5);
    }
}

void keyboard(const KeyPlace& next) {
    for (int row = 0; row < rows; ++row)
        for (int column = 0; unshifted[row][column]; ++column) character_key(row, column, next);
    const int16_t little = finger_colour[0];
    named_cap(544, row_y(0), 70, little, false, "Backspace");
    named_cap(24, row_y(1), 58, little, false, "Tab");
    named_cap(24, row_y(2), 70, little, false, "Caps Lock");
    named_cap(536, row_y(2), 78, little, next.enter, "Enter");
    named_cap(24, row_y(3), 90, little, next.shift && !right_shift_for(next), "Shift");
    named_cap(516, row_y(3), 98, little, next.shift && right_shift_for(next), "Shift");
    cap(176, row_y(4), 280, 36, finger_colour[4], next.space);
    settextstyle(SMALL_FONT, HORIZ_DIR, 4);
    setcolor(BLUE);
    outtextxy(181, row_y(4) + 20, "Space");
}

void legend() {
    for (int f = 0; f < 5; ++f) {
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

bool right_shift_for(const KeyPlace& place) {
    return place.row >= 0 && fingers[place.row][place.column] <= '4';
}

bool key_place(uint8_t code, KeyPlace& place) {
    place = KeyPlace{};
    if (code == ' ') return place.space = true;
    if (code == '\r' || code == '\n') return place.enter = true;
    // Where two keys give a character (Kedmanee's ◌ํ on Shift+Y and Shift+1), the one the
    // courses teach is found first: they teach the letter rows before the digits.
    static const int row_order[rows] = {1, 2, 3, 0};
    for (const int row : row_order)
        for (int column = 0; unshifted[row][column]; ++column) {
            const bool lower = typed_by(unshifted[row][column]) == code;
            if (lower || typed_by(shifted[row][column]) == code) {
                place.row = row;
                place.column = column;
                place.shift = !lower;
                return true;
            }
        }
    return false;
}

void keyboard_chart() {
    const uint8_t next = pattern_has(lines.Cur_pointer) ? pattern_at(lines.Cur_pointer) : 0;
    KeyPlace place;
    const bool found = next != 0 && next != end_of_lesson && key_place(next, place);

    boxfill(0, 0, 639, 479, BLUE);
    winbox(8, 8, 624, 464);
    shadowed_title(40, 24, 3, "KEYBOARD", BLUE);
    rin_small(title_thai, 190, 26, BLUE);
    if (thai_typing()) {
        rin_small(layout.Kasammane ? kedmanee : pattachote, 290, 26, RED);
    } else {
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
        setcolor(RED);
        outtextxy(290, 30, "English");
    }
    settextstyle(SMALL_FONT, HORIZ_DIR, 4);
    setcolor(DARKGRAY);
    outtextxy(430, 40, "Esc, Enter or F3: back");

    keyboard(place);
    legend();
    next_line(next == end_of_lesson ? 0 : next, found, place);

    for (;;) {
        const int code = getch();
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
