#include "takorin/chart/keyboard_chart.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "takorin/keys.h"
#include "takorin/screen/panels.h"
#include "takorin/screen/raster.h"
#include "takorin/screen/title.h"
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

constexpr uint8_t SARA_AM = 0xCF, SARA_AA = 0xCE, NIKHAHIT = 0xDE;

bool thai_typing() {
    return layout.ThaiKey != 0;
}

// What the key with the character ch of the US layout types now.
uint8_t typed_by(char ch) {
    const auto c = static_cast<uint8_t>(ch);
    return thai_typing() ? layout_key(c) : c;
}

bool is_mark(uint8_t code) {
    const uint8_t level = level_of(code);
    return level != LEVEL_BASE && level != LEVEL_RAISED && level != LEVEL_ASCENDER &&
           level != LEVEL_AM;
}

// A dotted circle where a mark's letter would stand, as Thai keyboard charts print them.
void dotted_base(int x, int y, int16_t colour) {
    static const int8_t dots[][2] = {{0, -4}, {3, -3}, {4, 0},  {3, 3},
                                     {0, 4},  {-3, 3}, {-4, 0}, {-3, -3}};
    for (const auto& d : dots) putpixel(x + d[0], y + d[1], colour);
}

// One character at its place on a cap, centred on x; the small face's letters stand
// about 15 pixels below y.
void cap_character(uint8_t code, int x, int y, int16_t colour) {
    if (code == 0 || code == ' ') return;
    if (is_mark(code)) dotted_base(x, y + 15, DARKGRAY);
    Dis_char_XY(1, 0, code, static_cast<int16_t>(x), static_cast<int16_t>(y), colour);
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
        cap_character(typed_by(upper), x + 26, y + 2, BLACK);
        cap_character(typed_by(lower), x + 26, y + 24, BLACK);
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

// Which Shift goes with a key: the other hand's, as touch typists are taught.
bool right_shift_for(const KeyPlace& place) {
    return place.row >= 0 && fingers[place.row][place.column] <= '4';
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
        const int x = 40 + 118 * f, y = 376;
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

// The character the learner types next, and where it is: one line below the legend.
void next_line(uint8_t code, bool found, const KeyPlace& place) {
    constexpr int y = 424;
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1);
    setcolor(BLUE);
    if (code == 0) {
        outtextxy(40, y + 8, "The lesson has no more to type.");
        return;
    }
    outtextxy(40, y + 8, "Next:");
    if (place.space)
        outtextxy(100, y + 8, "Space");
    else if (place.enter)
        outtextxy(100, y + 8, "Enter");
    else
        cap_character(code, 110, y, RED);
    if (found) {
        if (place.shift) outtextxy(140, y + 8, "with Shift");
        return;
    }
    KeyPlace nikhahit, aa;
    if (code == SARA_AM && key_place(NIKHAHIT, nikhahit) && key_place(SARA_AA, aa)) {
        outtextxy(140, y + 8, "takes two keys:");
        cap_character(NIKHAHIT, 290, y, RED);
        outtextxy(310, y + 8, "then");
        cap_character(SARA_AA, 360, y, RED);
    } else {
        outtextxy(140, y + 8,
                  thai_typing() ? "no key of this layout gives it"
                                : "no English key gives it: ~ switches to Thai");
    }
}

} // namespace

bool key_place(uint8_t code, KeyPlace& place) {
    place = KeyPlace{};
    if (code == ' ') return place.space = true;
    if (code == '\r' || code == '\n') return place.enter = true;
    for (int row = 0; row < rows; ++row)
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
    const bool found = next != 0 && next != 0x1A && key_place(next, place);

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
    next_line(next == 0x1A ? 0 : next, found, place);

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
