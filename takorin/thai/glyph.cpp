#include "takorin/thai/glyph.h"

#include "platform/vga.h"
#include "takorin/screen/vga.h"
#include "takorin/thai/font.h"
#include "takorin/thai/thai_code.h"

GlyphState glyph;

namespace {

constexpr uint8_t SPACE = 0x20;
constexpr uint8_t GRAVE = 0x60;
constexpr uint8_t SARA_AA = 0xCE;  // า
constexpr uint8_t SARA_AM = 0xCF;  // ำ
constexpr uint8_t NIKHAHIT = 0xDE; // ◌ํ
constexpr uint8_t FIRST_MARK = 0xD7;

// The part of a cell a routine visits: rows [row0, row1), bytes [byte0, byte1).
struct Area {
    int16_t row0, row1, byte0, byte1;
};

Area whole() {
    return {0, font.charhigh, 0, font.charwidebyte};
}
Area top_left() {
    return {0, static_cast<int16_t>(font.charhigh / 2), 0,
            static_cast<int16_t>(font.charwidebyte / 2)};
}
Area bottom() {
    return {static_cast<int16_t>(font.charhigh / 2), font.charhigh, 0, font.charwidebyte};
}
Area bottom_left() {
    return {static_cast<int16_t>(font.charhigh / 2), font.charhigh, 0,
            static_cast<int16_t>(font.charwidebyte / 2)};
}
Area last_row_left() {
    return {static_cast<int16_t>(font.charhigh - 1), font.charhigh, 0,
            static_cast<int16_t>(font.charwidebyte / 2)};
}

// The last two steps of a raster colour selection: Enable Set/Reset is left as the caller set it.
void glyph_color(int16_t color) {
    outportb(vga::GC_INDEX, 0);
    outportb(vga::GC_DATA, static_cast<uint8_t>(color));
    outportb(vga::GC_INDEX, 8);
}

// A glyph placed partly off the screen loses the pixels that fall outside it.
void paint(int16_t x, int16_t y) {
    if (x < 0 || y < 0 || x >= vga::WIDTH || y >= vga::HEIGHT) return;
    Pixcel_mono(x, y);
}

// The pixels of one font byte (bit 7 at x): a whole byte's worth at once when on screen.
void paint8(int16_t x, int16_t y, uint8_t bits) {
    if (y < 0 || y >= vga::HEIGHT) return;
    if (x >= 0 && x + 7 < vga::WIDTH) {
        Pixcel_mono8(x, y, bits);
        return;
    }
    for (int i = 0; i < 8; ++i)
        if (bits & (0x80 >> i)) paint(static_cast<int16_t>(x + i), y);
}

struct Walk {
    bool draw = false; // paint ink at (x + column, y + row)
    int16_t x = 0, y = 0;
    int16_t first_counted = 1; // rows above this one do not count for the width
    bool take_rear20 = false;  // ink in row rear_20 sets rear20
};

// Visits an area of cell nochar row by row, byte by byte, bit 7 first; returns the width of
// the ink in the counted rows (largest column + 1, 0 without ink).
int16_t walk(uint8_t nochar, Area area, const Walk& how) {
    glyph.wide = 0;
    if (font.pFont == nullptr) return 0;
    // The scratch fields are kept in locals and left as the visit leaves them.
    int16_t wide = 0, row = area.row0, byte = glyph.byte;
    for (; row < area.row1; ++row) {
        const uint8_t* cell = font.pFont + (row * 256 + nochar) * font.charwidebyte;
        for (byte = area.byte0; byte < area.byte1; ++byte) {
            const uint8_t bits = cell[byte];
            if (bits == 0) continue;
            // Columns grow with the bits from bit 7 down: the last one is the lowest bit.
            const auto column = static_cast<int16_t>(byte * 8 + 7 - __builtin_ctz(bits));
            if (row >= how.first_counted && column + 1 > wide)
                wide = static_cast<int16_t>(column + 1);
            if (how.take_rear20 && row == font.rear_20)
                glyph.rear20 = static_cast<int16_t>(column + 1);
            if (how.draw) {
                glyph.pix_x = static_cast<int16_t>(how.x + column);
                glyph.pix_y = static_cast<int16_t>(how.y + row);
                paint8(static_cast<int16_t>(how.x + byte * 8), glyph.pix_y, bits);
            }
        }
    }
    glyph.row = row;
    glyph.byte = byte;
    glyph.wide = wide;
    return wide;
}

int16_t measure(uint8_t nochar, Area area, int16_t first_counted) {
    Walk how;
    how.first_counted = first_counted;
    return walk(nochar, area, how);
}

void draw(uint8_t nochar, Area area, int16_t x, int16_t y) {
    Walk how;
    how.draw = true;
    how.x = x;
    how.y = y;
    (void)walk(nochar, area, how);
}

bool over_ascender() {
    return level_of(glyph.chlevel0) == LEVEL_ASCENDER;
}
int16_t front_shift() {
    return over_ascender() ? font.Shift_Front : 0;
}

// Tone marks stack over an upper vowel already on the base.
int16_t tone_shift() {
    return glyph.ch_high1 != 0 && level_of(glyph.ch_high1) < LEVEL_TONE ? font.Shift_highest
                                                                        : font.Shift_up;
}

int16_t middle_of_base() {
    return static_cast<int16_t>(glyph.rear_char / 2);
}

} // namespace

void putch_e(uint8_t nochar, int16_t x, int16_t y, int16_t color) {
    glyph_color(color);
    if (nochar == SPACE) {
        glyph.rear_char = static_cast<int16_t>(font.charwide / 3);
        return;
    }
    Walk how;
    how.draw = true;
    how.x = x;
    how.y = y;
    glyph.rear_char = walk(nochar, whole(), how);
}

void ch_level0(uint8_t nochar, int16_t x, int16_t y, int16_t color) {
    glyph_color(color);
    if (nochar == SPACE) {
        glyph.rear_char = static_cast<int16_t>(font.charwide / 3);
        return;
    }
    const uint8_t level = level_of(nochar);
    const bool raised = level == LEVEL_RAISED || level == LEVEL_ASCENDER;
    Walk how;
    how.draw = true;
    how.x = x;
    how.y = raised ? static_cast<int16_t>(y - font.Shift_down) : y;
    how.first_counted = raised ? 0 : 1;
    how.take_rear20 = true;
    glyph.rear_char = walk(nochar, whole(), how);
}

void ch_low(uint8_t nochar, int16_t x, int16_t y, int16_t color) {
    const int16_t w = measure(nochar, top_left(), 1);
    glyph_color(color);
    draw(nochar, top_left(), static_cast<int16_t>(x + glyph.rear20 - w),
         static_cast<int16_t>(y + font.Shift_low));
}

void chhigh(uint8_t nochar, int16_t x, int16_t y, int16_t color) {
    glyph_color(color);
    const int16_t w = measure(nochar, bottom_left(), 0);
    draw(nochar, whole(), static_cast<int16_t>(x + glyph.rear20 - w - front_shift()),
         static_cast<int16_t>(y - font.Shift_up));
}

void chhigh1(uint8_t nochar, int16_t x, int16_t y, int16_t color) {
    glyph_color(color);
    draw(nochar, bottom(),
         static_cast<int16_t>(x + middle_of_base() - font.far_be_char - front_shift()),
         static_cast<int16_t>(y - font.Shift_up));
}

void ch_highest1(uint8_t nochar, int16_t x, int16_t y, int16_t color) {
    glyph_color(color);
    const int16_t w = measure(nochar, last_row_left(), 0);
    int16_t cx = level_of(glyph.ch_high1) == LEVEL_HIGH_MID
                     ? static_cast<int16_t>(x + middle_of_base())
                     : static_cast<int16_t>(x + glyph.rear20 - w);
    cx = static_cast<int16_t>(cx - front_shift());
    draw(nochar, whole(), cx, static_cast<int16_t>(y - tone_shift()));
}

void ch_highest2(uint8_t nochar, int16_t x, int16_t y, int16_t color) {
    glyph_color(color);
    auto cx = static_cast<int16_t>(x + middle_of_base() - font.far_be_char - front_shift());
    if (level_of(glyph.ch_high1) == LEVEL_HIGH) cx = static_cast<int16_t>(cx + font.Shift_Front);
    draw(nochar, bottom_left(), cx, static_cast<int16_t>(y - tone_shift()));
}

int16_t messure(uint8_t nochar) {
    return measure(nochar, {0, font.charhigh, 0, static_cast<int16_t>(font.charwidebyte / 2)}, 1);
}

void Dis_char_eng(uint8_t ch, int16_t /*x*/, int16_t y, int16_t color) {
    glyph.char_x = static_cast<int16_t>(glyph.char_x + glyph.rear_char +
                                        (glyph.chlevel0 ? font.far_be_char : 0));
    putch_e(ch, glyph.char_x, y, color);
    glyph.chlevel0 = ch;
}

void Dis_pat_thai(uint8_t ch, int16_t /*x*/, int16_t y, int16_t color) {
    int16_t adv = 0, gap = 0;
    if (glyph.chlevel0) {
        adv = glyph.rear_char;
        gap = font.far_be_char;
    }
    if (ch < FIRST_MARK && ch != SARA_AM) {
        glyph.char_x = static_cast<int16_t>(glyph.char_x + adv + gap);
        ch_level0(ch, glyph.char_x, y, color);
        glyph.chlevel0 = ch;
        glyph.ch_high1 = 0;
    }
    switch (level_of(ch)) {
    case LEVEL_AM: {
        const uint8_t before = level_of(glyph.ch_rear);
        if (glyph.chlevel0 >= SARA_AA || before == LEVEL_HIGH || before == LEVEL_HIGH_MID) {
            // No consonant to carry the nikhahit: the whole sign is a base of its own.
            glyph.char_x = static_cast<int16_t>(glyph.char_x + adv + gap);
            ch_level0(SARA_AM, glyph.char_x, y, color);
            glyph.chlevel0 = SARA_AM;
        } else {
            chhigh(NIKHAHIT, glyph.char_x, y, color);
            glyph.char_x = static_cast<int16_t>(glyph.char_x + adv);
            ch_level0(SARA_AA, glyph.char_x, y, color);
            glyph.chlevel0 = SARA_AA;
        }
        glyph.ch_high1 = 0;
        break;
    }
    case LEVEL_LOW: ch_low(ch, glyph.char_x, y, color); break;
    case LEVEL_HIGH:
        chhigh(ch, glyph.char_x, y, color);
        glyph.ch_high1 = ch;
        break;
    case LEVEL_HIGH_MID:
        chhigh1(ch, glyph.char_x, y, color);
        glyph.ch_high1 = ch;
        break;
    case LEVEL_TONE:
    case LEVEL_TONE_MID: {
        // Before ำ the tone goes where it would over an upper vowel: the nikhahit comes next.
        const uint8_t saved = glyph.ch_high1;
        if (glyph.ch_front == SARA_AM) glyph.ch_high1 = NIKHAHIT;
        if (level_of(ch) == LEVEL_TONE)
            ch_highest1(ch, glyph.char_x, y, color);
        else
            ch_highest2(ch, glyph.char_x, y, color);
        glyph.ch_high1 = saved;
        break;
    }
    default: break;
    }
}

void Dis_char(uint8_t ch, int16_t x, int16_t y, int16_t color) {
    if (ch >= 0x80)
        Dis_pat_thai(ch, x, y, color);
    else
        Dis_char_eng(ch, x, y, color);
}

int16_t Dis_char_XY(int16_t direct, int16_t fnt, uint8_t ch, int16_t x, int16_t y, int16_t color) {
    if (ch == GRAVE) return 0;
    select_raster_color(color);
    Chang_font(fnt, 1);
    const uint8_t saved_key = layout.ThaiKey;
    if (fnt == 0) layout.ThaiKey = ch >= 0x80 ? 1 : 0;
    if (layout.ThaiKey && direct == 0) {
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
    const int16_t saved_rear = glyph.rear_char;
    const int16_t w = messure(ch);
    putch_e(ch, static_cast<int16_t>(x - w / 2), y, color);
    glyph.rear_char = saved_rear;
    layout.ThaiKey = saved_key;
    return 0;
}
