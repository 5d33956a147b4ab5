#include "takorin/chart/key_caps.h"

#include "platform/graphics.h"
#include "takorin/screen/panels.h"
#include "takorin/screen/raster.h"
#include "takorin/thai/font.h"
#include "takorin/thai/glyph.h"
#include "takorin/thai/thai_code.h"

namespace takorin {

namespace {

// The character keys of a PC keyboard as the BIOS gives them on a US layout: each key's
// character without and with Shift. The Thai layouts map these characters to theirs.
constexpr int rows = 4;
const char* const unshifted[rows] = {"`1234567890-=", "qwertyuiop[]\\", "asdfghjkl;'",
                                     "zxcvbnm,./"};
const char* const shifted[rows] = {"~!@#$%^&*()_+", "QWERTYUIOP{}|", "ASDFGHJKL:\"", "ZXCVBNM<>?"};
constexpr int row_length[rows] = {13, 13, 11, 10};
constexpr int row_first[rows] = {0, 13, 26, 37}; // the number of each row's first cap
// The finger of each key in touch typing: 1-4 the left hand's little, ring, middle and
// index finger, 5-8 the right hand's index, middle, ring and little finger.
const char* const fingers[rows] = {"1123445567888", "1234455678888", "12344556788", "1234455678"};
int finger_of(char f) {
    const int n = f - '1';
    return n < 4 ? n : 7 - n; // 0 little, 1 ring, 2 middle, 3 index
}

// Across, the caps stand as on the chart at every size: 38 wide at a pitch of 40, each
// row after its wide key.
constexpr int cap_w = 38, pitch = 40;
const int row_x[rows] = {24, 84, 96, 116};

// The caps that are not character keys: where each stands across and its name.
struct NamedCap {
    int x, row, w;
    const char* name;
};
const NamedCap named[] = {{544, 0, 70, "Backspace"}, {24, 1, 58, "Tab"},   {24, 2, 70, "Caps Lock"},
                          {536, 2, 78, "Enter"},     {24, 3, 90, "Shift"}, {516, 3, 98, "Shift"}};
constexpr int space_x = 176, space_w = 280;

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

void named_cap(int x, int y, int w, int h, int16_t face, bool lit, const char* name) {
    cap(x, y, w, h, face, lit);
    settextstyle(SMALL_FONT, HORIZ_DIR, 4);
    setcolor(BLUE);
    outtextxy(x + 5, y + h - 16, name);
}

int drop(const Board& b, uint8_t code) {
    return is_mark(code) ? b.mark_drop : 0;
}

void character_key(const Board& b, int row, int column, bool lit) {
    const int x = row_x[row] + pitch * column, y = b.top + b.row_pitch * row;
    cap(x, y, cap_w, b.cap_h, finger_colour[finger_of(fingers[row][column])], lit);
    const char lower = unshifted[row][column], upper = shifted[row][column];
    if (thai_typing()) {
        // The US key's own letter small at the top left, the Thai characters at the right:
        // with Shift above, without below.
        if (b.us_letters) {
            char us[2] = {lower, 0};
            settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
            setcolor(BLUE);
            outtextxy(x + 3, y + 4, us);
        }
        const uint8_t up = typed_by(upper), down = typed_by(lower);
        cap_character(up, x + b.thai_upper_x, y + b.thai_upper_y + drop(b, up), BLACK);
        cap_character(down, x + b.thai_lower_x, y + b.thai_lower_y + drop(b, down), BLACK);
    } else if (lower >= 'a' && lower <= 'z') {
        cap_character(static_cast<uint8_t>(upper), x + 19, y + b.letter_y, BLACK);
    } else {
        cap_character(static_cast<uint8_t>(upper), x + b.sign_upper_x, y + b.sign_upper_y, BLACK);
        cap_character(static_cast<uint8_t>(lower), x + b.sign_lower_x, y + b.sign_lower_y, BLACK);
    }
    // The home keys carry a ridge, as the real keys do.
    if (row == 2 && (column == 3 || column == 6)) {
        setcolor(BLACK);
        line(x + 14, y + b.cap_h - 5, x + 24, y + b.cap_h - 5);
    }
}

} // namespace

const int16_t finger_colour[5] = {LIGHTRED, YELLOW, LIGHTGREEN, LIGHTCYAN, LIGHTMAGENTA};
const char kedmanee_name[] = "\xD0\xA1\xC6\xBF\xB1\xDA";           // เกษมณี
const char pattachote_name[] = "\xB9\xDD\xB3\xB3\xD2\xA8\xB3\xD9"; // ปัตตโชติ
const Board chart_board = {76, 56, 52, 36, true, 26, 8, 26, 28, 12, 12, 2, 26, 24, 0};

void cap_character(uint8_t code, int x, int y, int16_t colour) {
    if (code == 0 || code == ' ') return;
    if (!is_mark(code)) {
        Dis_char_XY(1, 0, code, static_cast<int16_t>(x), static_cast<int16_t>(y), colour);
        return;
    }
    // Placed as the glyph engine places a mark on a letter: above it, or below for ◌ุ ◌ู;
    // the body of the small face's letters stands between y + 3 and y + 13.
    dotted_base(x, y + 8, DARKGRAY);
    Chang_font(0, 1);
    Pen pen = base_pen(Pen{}, O_ANG);
    pen.char_x = static_cast<int16_t>(x - pen.rear_char / 2);
    (void)Dis_char(pen, code, O_ANG, '\r', static_cast<int16_t>(y), colour);
}

int character_cap(int row, int column) {
    return row_first[row] + column;
}

void draw_cap(const Board& b, int n, bool lit) {
    if (n < caps::backspace) {
        int row = rows - 1;
        while (n < row_first[row]) --row;
        character_key(b, row, n - row_first[row], lit);
    } else if (n < caps::space) {
        const NamedCap& c = named[n - caps::backspace];
        named_cap(c.x, b.top + b.row_pitch * c.row, c.w, b.cap_h, finger_colour[0], lit, c.name);
    } else {
        const int y = b.top + b.row_pitch * rows;
        cap(space_x, y, space_w, b.space_h, finger_colour[4], lit);
        settextstyle(SMALL_FONT, HORIZ_DIR, 4);
        setcolor(BLUE);
        outtextxy(space_x + 5, y + b.space_h - 16, "Space");
    }
}

void draw_keyboard(const Board& b, CapSet lit) {
    for (int n = 0; n < caps::count; ++n) draw_cap(b, n, (lit & cap_bit(n)) != 0);
}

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
        for (int column = 0; column < row_length[row]; ++column) {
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

CapSet caps_of(const KeyPlace& place) {
    if (place.space) return cap_bit(caps::space);
    if (place.enter) return cap_bit(caps::enter);
    if (place.row < 0) return 0;
    CapSet set = cap_bit(character_cap(place.row, place.column));
    if (place.shift) set |= cap_bit(right_shift_for(place) ? caps::right_shift : caps::left_shift);
    return set;
}

CapSet caps_for(uint8_t code) {
    KeyPlace place;
    if (key_place(code, place)) return caps_of(place);
    KeyPlace nikhahit, aa;
    if (code == SARA_AM && key_place(NIKHAHIT, nikhahit) && key_place(SARA_AA, aa))
        return caps_of(nikhahit) | caps_of(aa);
    return 0;
}

} // namespace takorin
