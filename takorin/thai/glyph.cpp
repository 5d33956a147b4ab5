#include "takorin/thai/glyph.h"

#include "platform/vram.h"
#include "takorin/screen/raster.h"
#include "takorin/thai/font.h"
#include "takorin/thai/thai_code.h"

#include <bit>
#include <cstring>

GlyphState glyph;

namespace {

constexpr uint8_t SPACE = 0x20;
constexpr uint8_t GRAVE = 0x60;
constexpr uint8_t SARA_AA = 0xCE;  // า
constexpr uint8_t SARA_AM = 0xCF;  // ำ
constexpr uint8_t NIKHAHIT = 0xDE; // ◌ํ
constexpr uint8_t FIRST_MARK = 0xD7;
// The cells of the two faces: rows of bytes, each row of the 256 codes after the other.
constexpr int BIG_ROWS = 40, BIG_ROW_BYTES = 6;
constexpr int SMALL_ROWS = 24, SMALL_ROW_BYTES = 2;
static_assert(BIG_ROWS * 256 * BIG_ROW_BYTES == BIG_FACE_BYTES);
static_assert(SMALL_ROWS * 256 * SMALL_ROW_BYTES == SMALL_FACE_BYTES);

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

// The colour of a glyph's pixels.
void glyph_color(int16_t color) {
    select_raster_color(color);
}

// A glyph placed partly off the screen loses the pixels that fall outside it.
void paint(int16_t x, int16_t y) {
    if (x < 0 || y < 0 || x >= vram::WIDTH || y >= vram::HEIGHT) return;
    Pixcel_mono(x, y);
}

// The pixels of one font byte (bit 7 at x): a whole byte's worth at once when on screen.
void paint8(int16_t x, int16_t y, uint8_t bits) {
    if (y < 0 || y >= vram::HEIGHT) return;
    if (x >= 0 && x + 7 < vram::WIDTH) {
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

// A row of a cell as one word, byte k in bits 8k..8k+7: on a little-endian host as it lies.
template <int row_bytes> uint64_t row_word(const uint8_t* p) {
    uint64_t word = 0;
    if constexpr (std::endian::native == std::endian::little && row_bytes == 6) {
        uint16_t low = 0;
        uint32_t high = 0;
        std::memcpy(&low, p, sizeof low);
        std::memcpy(&high, p + sizeof low, sizeof high);
        word = uint64_t{low} | uint64_t{high} << 16;
    } else if constexpr (std::endian::native == std::endian::little && row_bytes == 2) {
        uint16_t low = 0;
        std::memcpy(&low, p, sizeof low);
        word = low;
    } else {
        for (int k = 0; k < row_bytes; ++k) word |= uint64_t{p[k]} << (8 * k);
    }
    return word;
}

// The bits of bytes [byte0, byte1) in a row word.
uint64_t byte_span(int16_t byte0, int16_t byte1) {
    const auto below = [](int16_t bytes) {
        if (bytes <= 0) return uint64_t{0};
        return bytes >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * bytes)) - 1;
    };
    return below(byte1) & ~below(byte0);
}

// The rightmost column of the ink in a row word (not 0): columns grow with the bits from bit 7
// down, so it is the lowest bit of the last inked byte.
int16_t rightmost(uint64_t bits) {
    const int last = (63 - __builtin_clzll(bits)) & ~7;
    return static_cast<int16_t>(last + 7 - __builtin_ctz(static_cast<unsigned>(bits >> last)));
}

// The visit of a cell of one of the two faces (rows x row_bytes), every byte of which is painted
// (if at all) across the screen. Each row of the area is read as one word and passed over when
// it has no ink there; the inked rows are then painted in order, and the widths come from their
// ink put together.
template <int rows, int row_bytes> int16_t walk_words(uint8_t nochar, Area area, const Walk& how) {
    constexpr int stride = 256 * row_bytes;
    const uint64_t span = byte_span(area.byte0, area.byte1);
    const uint8_t* cell = font.pFont + nochar * row_bytes;
    uint64_t ink[rows]; // the inked rows of the area, top first
    int16_t at[rows];
    int inked = 0;
    uint64_t counted = 0; // the ink of the counted rows
    for (int16_t row = area.row0; row < area.row1; ++row) {
        const uint64_t bits = row_word<row_bytes>(cell + row * stride) & span;
        if (bits == 0) continue;
        if (row >= how.first_counted) counted |= bits;
        ink[inked] = bits;
        at[inked++] = row;
    }
    if (inked == 0) return 0;
    if (how.take_rear20) {
        for (int i = 0; i < inked; ++i)
            if (at[i] == font.rear_20) glyph.rear20 = static_cast<int16_t>(rightmost(ink[i]) + 1);
    }
    if (how.draw) {
        const int16_t x0 = how.x, y0 = how.y;
        for (int i = 0; i < inked; ++i) {
            const auto y = static_cast<int16_t>(y0 + at[i]);
            if (y < 0 || y >= vram::HEIGHT) continue; // nothing of the row lands
            // The row's bytes from its first inked one to its last, left first.
            const int first = __builtin_ctzll(ink[i]) / 8;
            const int last = (63 - __builtin_clzll(ink[i])) / 8;
            Pixcel_mono_row(static_cast<int16_t>(x0 + 8 * first), y, cell + at[i] * stride + first,
                            static_cast<int16_t>(last - first + 1));
        }
        glyph.pix_x = static_cast<int16_t>(x0 + rightmost(ink[inked - 1]));
        glyph.pix_y = static_cast<int16_t>(y0 + at[inked - 1]);
    }
    return counted == 0 ? 0 : static_cast<int16_t>(rightmost(counted) + 1);
}

// The visit of the rows of an area spanning whole rows of a face whose ink is listed, every
// byte painted (if at all) across the screen: only the rows holding ink are visited.
int16_t walk_listed(const FaceInk& list, uint8_t nochar, Area area, const Walk& how) {
    const FaceInk::Row* const all = list.inked.data() + list.first[nochar];
    const FaceInk::Row* const all_end = list.inked.data() + list.first[nochar + 1];
    const FaceInk::Row* begin = all;
    const FaceInk::Row* end = all_end;
    while (begin != end && begin->row < area.row0) ++begin;
    while (end != begin && end[-1].row >= area.row1) --end;
    if (begin == end) return 0;
    int16_t wide = 0;
    const int16_t first_counted = how.first_counted;
    if (begin == all && end == all_end && (first_counted == 0 || first_counted == 1))
        wide = list.wide[nochar][first_counted]; // every inked row of the cell is visited
    else
        for (const FaceInk::Row* row = begin; row != end; ++row)
            if (row->row >= first_counted && row->right > wide) wide = row->right;
    if (how.take_rear20)
        for (const FaceInk::Row* row = begin; row != end; ++row)
            if (row->row == font.rear_20) glyph.rear20 = row->right;
    if (how.draw) {
        const uint8_t* cell = font.pFont + nochar * list.row_bytes;
        const int16_t x = how.x, y = how.y;
        for (const FaceInk::Row* row = begin; row != end; ++row) {
            const auto at = static_cast<int16_t>(y + row->row);
            if (at < 0 || at >= vram::HEIGHT) continue; // nothing of the row lands
            Pixcel_mono_row(static_cast<int16_t>(x + row->column), at, cell + row->offset,
                            row->count);
        }
        glyph.pix_x = static_cast<int16_t>(x + end[-1].right - 1);
        glyph.pix_y = static_cast<int16_t>(y + end[-1].row);
    }
    return wide;
}

// The list of the ink of the face in use, when it has one.
const FaceInk* listed_ink() {
    for (const FaceInk* list : {&font.big_ink, &font.small_ink})
        if (list->face != nullptr && list->face == font.pFont && list->rows == font.charhigh &&
            list->row_bytes == font.charwidebyte)
            return list;
    return nullptr;
}

// The visit byte by byte, for a face of any other shape or a cell reaching past the screen's
// sides.
int16_t walk_bytes(uint8_t nochar, Area area, const Walk& how) {
    int16_t wide = 0;
    for (int16_t row = area.row0; row < area.row1; ++row) {
        const uint8_t* cell = font.pFont + (row * 256 + nochar) * font.charwidebyte;
        for (int16_t byte = area.byte0; byte < area.byte1; ++byte) {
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
    return wide;
}

// Visits an area of cell nochar row by row, byte by byte, bit 7 first; returns the width of
// the ink in the counted rows (largest column + 1, 0 without ink). The row and byte are left
// as the loops over them end; the pixel is the last inked byte's rightmost.
int16_t walk(uint8_t nochar, Area area, const Walk& how) {
    glyph.wide = 0;
    if (font.pFont == nullptr) return 0;
    int16_t wide = 0;
    const bool across = !how.draw || (how.x >= 0 && how.x + 8 * font.charwidebyte <= vram::WIDTH);
    const auto face_is = [](int rows, int row_bytes) {
        return font.charhigh == rows && font.charwidebyte == row_bytes;
    };
    const FaceInk* list = listed_ink();
    if (across && list != nullptr && area.byte0 == 0 && area.byte1 == font.charwidebyte)
        wide = walk_listed(*list, nochar, area, how);
    else if (across && face_is(BIG_ROWS, BIG_ROW_BYTES))
        wide = walk_words<BIG_ROWS, BIG_ROW_BYTES>(nochar, area, how);
    else if (across && face_is(SMALL_ROWS, SMALL_ROW_BYTES))
        wide = walk_words<SMALL_ROWS, SMALL_ROW_BYTES>(nochar, area, how);
    else
        wide = walk_bytes(nochar, area, how);
    glyph.row = area.row0;
    if (area.row0 < area.row1) {
        glyph.row = area.row1;
        glyph.byte = area.byte0 < area.byte1 ? area.byte1 : area.byte0;
    }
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

// ป ฝ ฟ, and ฬ, whose tail rises as high as theirs: what goes over them moves left.
bool over_ascender() {
    constexpr uint8_t LO_CHULA = 0xC9; // ฬ, an ordinary base otherwise
    return level_of(glyph.chlevel0) == LEVEL_ASCENDER || glyph.chlevel0 == LO_CHULA;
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
