#include "takorin/thai/glyph.h"

#include "platform/vram.h"
#include "takorin/screen/raster.h"
#include "takorin/thai/font.h"
#include "takorin/thai/thai_code.h"

namespace takorin {

namespace {

constexpr uint8_t SPACE = 0x20;
constexpr uint8_t FIRST_MARK = 0xD7;

// The part of a cell a routine visits: rows [row0, row1), bytes [byte0, byte1).
struct Area {
    int row0, row1, byte0, byte1;
};

Area whole() {
    return {0, font.charhigh, 0, font.charwidebyte};
}
Area left_half() {
    return {0, font.charhigh, 0, font.charwidebyte / 2};
}
Area top_left() {
    return {0, font.charhigh / 2, 0, font.charwidebyte / 2};
}
Area bottom() {
    return {font.charhigh / 2, font.charhigh, 0, font.charwidebyte};
}
Area bottom_left() {
    return {font.charhigh / 2, font.charhigh, 0, font.charwidebyte / 2};
}
Area last_row_left() {
    return {font.charhigh - 1, font.charhigh, 0, font.charwidebyte / 2};
}

// Whether glyphs go to the screen: off while a line is only measured.
struct GlyphInk {
    bool off = false;
};
GlyphInk ink_state;

// The colour of a glyph's pixels.
void glyph_color(int16_t color) {
    if (!ink_state.off) select_raster_color(color);
}

// COUNT font bytes of one cell row side by side, bits[0] bit 7 at (x, y). A cell cut by an
// edge of the screen loses the pixels that fall outside it.
void paint_row(int x, int y, const uint8_t* bits, int count) {
    if (ink_state.off || y < 0 || y >= vram::HEIGHT) return;
    if (x >= 0 && x + 8 * count <= vram::WIDTH) {
        Pixcel_mono_row(static_cast<int16_t>(x), static_cast<int16_t>(y), bits,
                        static_cast<int16_t>(count));
        return;
    }
    for (int i = 0; i < 8 * count; ++i) {
        const int at = x + i;
        if (at >= 0 && at < vram::WIDTH && (bits[i / 8] & (0x80 >> i % 8)))
            Pixcel_mono(static_cast<int16_t>(at), static_cast<int16_t>(y));
    }
}

// What a visit of part of a cell found, as the rightmost ink column + 1: over the counted
// rows, and in row rear_20 (0 when that row has no ink there).
struct Ink {
    int16_t width = 0;
    int16_t rear20 = 0;
};

// Visits an area of cell nochar row by row; rows from first_counted on count for the width.
// With paint, the ink goes to the screen with the cell's top left at (x, y); other pixels are
// not touched, so glyphs are transparent.
Ink visit(uint8_t nochar, Area area, int first_counted, bool paint, int x, int y) {
    Ink ink;
    if (font.pFont == nullptr) return ink;
    // Row r of every code lies before row r + 1.
    const int stride = 256 * font.charwidebyte, rear_20 = font.rear_20;
    const uint8_t* bits = font.pFont + area.row0 * stride + nochar * font.charwidebyte;
    for (int row = area.row0; row < area.row1; ++row, bits += stride) {
        int first = area.byte0, last = area.byte1 - 1;
        while (first <= last && bits[first] == 0) ++first;
        if (first > last) continue;
        while (bits[last] == 0) --last;
        // Columns grow with the bits from bit 7 down: the rightmost is the lowest bit set.
        const auto right = static_cast<int16_t>(8 * last + 8 - __builtin_ctz(bits[last]));
        if (row >= first_counted && right > ink.width) ink.width = right;
        if (row == rear_20) ink.rear20 = right;
        if (paint) paint_row(x + 8 * first, y + row, bits + first, last - first + 1);
    }
    return ink;
}

int16_t measure(uint8_t nochar, Area area, int first_counted) {
    return visit(nochar, area, first_counted, false, 0, 0).width;
}

void draw(uint8_t nochar, Area area, int x, int y) {
    (void)visit(nochar, area, 0, true, x, y);
}

// ป ฝ ฟ, and ฬ, whose tail rises as high as theirs: what goes over them moves left.
bool over_ascender(const Pen& pen) {
    constexpr uint8_t LO_CHULA = 0xC9; // ฬ, an ordinary base otherwise
    return level_of(pen.chlevel0) == LEVEL_ASCENDER || pen.chlevel0 == LO_CHULA;
}
int16_t front_shift(const Pen& pen) {
    return over_ascender(pen) ? font.Shift_Front : 0;
}

// Tone marks stack over an upper vowel already on the base.
int16_t tone_shift(const Pen& pen) {
    return pen.ch_high1 != 0 && level_of(pen.ch_high1) < LEVEL_TONE ? font.Shift_highest
                                                                    : font.Shift_up;
}

int middle_of_base(const Pen& pen) {
    return pen.rear_char / 2;
}

// The gap before the next base: none at the start of a line.
int16_t gap(const Pen& pen) {
    return pen.chlevel0 ? font.far_be_char : 0;
}

} // namespace

void glyph_ink(bool on) {
    ink_state.off = !on;
}

int16_t putch_e(uint8_t nochar, int16_t x, int16_t y, int16_t color) {
    glyph_color(color);
    if (nochar == SPACE) return static_cast<int16_t>(font.charwide / 3);
    return visit(nochar, whole(), 1, true, x, y).width;
}

namespace {

// A base glyph's ink, painted at (x, y) or only measured; raised when of class 0 or 1.
Ink base_ink(uint8_t nochar, bool paint, int x, int y) {
    const uint8_t level = level_of(nochar);
    const bool raised = level == LEVEL_RAISED || level == LEVEL_ASCENDER;
    return visit(nochar, whole(), raised ? 0 : 1, paint, x, raised ? y - font.Shift_down : y);
}

} // namespace

Pen ch_level0(Pen pen, uint8_t nochar, int16_t y, int16_t color) {
    glyph_color(color);
    if (nochar == SPACE) {
        pen.rear_char = static_cast<int16_t>(font.charwide / 3);
        return pen;
    }
    const Ink ink = base_ink(nochar, true, pen.char_x, y);
    pen.rear_char = ink.width;
    if (ink.rear20 != 0) pen.rear20 = ink.rear20; // kept from earlier bases without ink there
    return pen;
}

Pen base_pen(Pen pen, uint8_t nochar) {
    const Ink ink = base_ink(nochar, false, 0, 0);
    pen.rear_char = ink.width;
    if (ink.rear20 != 0) pen.rear20 = ink.rear20;
    pen.chlevel0 = nochar;
    pen.ch_high1 = 0;
    return pen;
}

void ch_low(const Pen& pen, uint8_t nochar, int16_t y, int16_t color) {
    const int16_t w = measure(nochar, top_left(), 1);
    glyph_color(color);
    draw(nochar, top_left(), pen.char_x + pen.rear20 - w, y + font.Shift_low);
}

void chhigh(const Pen& pen, uint8_t nochar, int16_t y, int16_t color) {
    glyph_color(color);
    const int16_t w = measure(nochar, bottom_left(), 0);
    draw(nochar, whole(), pen.char_x + pen.rear20 - w - front_shift(pen), y - font.Shift_up);
}

void chhigh1(const Pen& pen, uint8_t nochar, int16_t y, int16_t color) {
    glyph_color(color);
    draw(nochar, bottom(), pen.char_x + middle_of_base(pen) - font.far_be_char - front_shift(pen),
         y - font.Shift_up);
}

void ch_highest1(const Pen& pen, uint8_t nochar, int16_t y, int16_t color) {
    glyph_color(color);
    const int16_t w = measure(nochar, last_row_left(), 0);
    const int x = level_of(pen.ch_high1) == LEVEL_HIGH_MID ? pen.char_x + middle_of_base(pen)
                                                           : pen.char_x + pen.rear20 - w;
    draw(nochar, whole(), x - front_shift(pen), y - tone_shift(pen));
}

void ch_highest2(const Pen& pen, uint8_t nochar, int16_t y, int16_t color) {
    glyph_color(color);
    int x = pen.char_x + middle_of_base(pen) - font.far_be_char - front_shift(pen);
    if (level_of(pen.ch_high1) == LEVEL_HIGH) x += font.Shift_Front;
    draw(nochar, bottom_left(), x, y - tone_shift(pen));
}

Pen Dis_char_eng(Pen pen, uint8_t ch, int16_t y, int16_t color) {
    pen.char_x = static_cast<int16_t>(pen.char_x + pen.rear_char + gap(pen));
    pen.rear_char = putch_e(ch, pen.char_x, y, color);
    pen.chlevel0 = ch;
    return pen;
}

Pen Dis_pat_thai(Pen pen, uint8_t ch, uint8_t ch_rear, uint8_t ch_front, int16_t y, int16_t color) {
    const int16_t adv = pen.chlevel0 ? pen.rear_char : 0, space = gap(pen);
    if (ch < FIRST_MARK && ch != SARA_AM) {
        pen.char_x = static_cast<int16_t>(pen.char_x + adv + space);
        pen = ch_level0(pen, ch, y, color);
        pen.chlevel0 = ch;
        pen.ch_high1 = 0;
    }
    switch (level_of(ch)) {
    case LEVEL_AM: {
        const uint8_t before = level_of(ch_rear);
        if (pen.chlevel0 >= SARA_AA || before == LEVEL_HIGH || before == LEVEL_HIGH_MID) {
            // No consonant to carry the nikhahit: the whole sign is a base of its own.
            pen.char_x = static_cast<int16_t>(pen.char_x + adv + space);
            pen = ch_level0(pen, SARA_AM, y, color);
            pen.chlevel0 = SARA_AM;
        } else {
            chhigh(pen, NIKHAHIT, y, color);
            pen.char_x = static_cast<int16_t>(pen.char_x + adv);
            pen = ch_level0(pen, SARA_AA, y, color);
            pen.chlevel0 = SARA_AA;
        }
        pen.ch_high1 = 0;
        break;
    }
    case LEVEL_LOW: ch_low(pen, ch, y, color); break;
    case LEVEL_HIGH:
        chhigh(pen, ch, y, color);
        pen.ch_high1 = ch;
        break;
    case LEVEL_HIGH_MID:
        chhigh1(pen, ch, y, color);
        pen.ch_high1 = ch;
        break;
    case LEVEL_TONE:
    case LEVEL_TONE_MID: {
        // Before ำ the tone goes where it would over an upper vowel: the nikhahit comes next.
        Pen over = pen;
        if (ch_front == SARA_AM) over.ch_high1 = NIKHAHIT;
        if (level_of(ch) == LEVEL_TONE)
            ch_highest1(over, ch, y, color);
        else
            ch_highest2(over, ch, y, color);
        break;
    }
    default: break;
    }
    return pen;
}

Pen Dis_char(Pen pen, uint8_t ch, uint8_t ch_rear, uint8_t ch_front, int16_t y, int16_t color) {
    if (ch >= 0x80) return Dis_pat_thai(pen, ch, ch_rear, ch_front, y, color);
    return Dis_char_eng(pen, ch, y, color);
}

int16_t Dis_char_XY(int16_t direct, int16_t fnt, uint8_t ch, int16_t x, int16_t y, int16_t color) {
    if (ch == grave) return 0;
    select_raster_color(color);
    Chang_font(fnt, 1);
    const bool thai = fnt == 0 ? ch >= 0x80 : layout.ThaiKey != 0;
    if (thai && direct == 0) {
        ch = layout_key(ch);
        if (ch >= 0x80) {
            switch (level_of(ch)) {
            case LEVEL_LOW: y = static_cast<int16_t>(y + font.charhigh / 2); break;
            case LEVEL_HIGH:
            case LEVEL_HIGH_MID:
            case LEVEL_TONE:
            case LEVEL_TONE_MID: y = static_cast<int16_t>(y - font.charhigh / 2); break;
            case LEVEL_RAISED:
            case LEVEL_ASCENDER:
                if (fnt == 0) y = static_cast<int16_t>(y - font.Shift_down);
                break;
            default: break;
            }
        }
    }
    const int16_t w = measure(ch, left_half(), 1);
    (void)putch_e(ch, static_cast<int16_t>(x - w / 2), y, color);
    return 0;
}

} // namespace takorin
