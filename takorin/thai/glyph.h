// The glyph engine: draws text in the Thai code one character at a time with the face in use,
// composing vowels and tone marks over the last base glyph by their vertical class.
#pragma once
#include <cstdint>

namespace takorin {

// Where a running text stands and what composition knows of its last base glyph. Only base
// glyphs move it; every mark is placed from it. A line begins at its left x with rear_char and
// chlevel0 0; rear20 and ch_high1 go on from whatever was drawn last until a base replaces them.
struct Pen {
    int16_t char_x = 27;   // left x of the last base glyph
    int16_t rear_char = 0; // advance of the last base glyph: its ink width
    uint8_t chlevel0 = 0;  // code of the last base glyph; 0: none yet on this line
    int16_t rear20 = 15;   // rightmost ink column + 1 of the last Thai base in row rear_20
    uint8_t ch_high1 = 0;  // upper vowel already over the current base; 0 if none
};

// With ON false the engine walks its glyphs without ink, so that a line is measured (the
// pens it returns) without touching the screen; true draws again.
void glyph_ink(bool on);

// The next character of a running text, with the characters before (ch_rear) and after
// (ch_front) it in the text; y is the top of the line. Returns the pen moved on.
Pen Dis_char(Pen pen, uint8_t ch, uint8_t ch_rear, uint8_t ch_front, int16_t y, int16_t color);
// A non-Thai code as a base glyph.
Pen Dis_char_eng(Pen pen, uint8_t ch, int16_t y, int16_t color);
// A Thai code, composed by its vertical class.
Pen Dis_pat_thai(Pen pen, uint8_t ch, uint8_t ch_rear, uint8_t ch_front, int16_t y, int16_t color);

// The whole cell at (x, y); returns the glyph's advance (its width, a third of the cell for
// the space).
int16_t putch_e(uint8_t nochar, int16_t x, int16_t y, int16_t color);
// A base glyph at the pen, raised when of class 0 or 1; returns the pen with its advance and
// the reference width of row rear_20.
Pen ch_level0(Pen pen, uint8_t nochar, int16_t y, int16_t color);
// The pen as ch_level0 leaves it after the base nochar, with nothing drawn: for marks placed
// over a base drawn another way (the dotted circle of a keyboard chart).
Pen base_pen(Pen pen, uint8_t nochar);
// The mark placements over the pen's base; y is the top of the line.
void ch_low(const Pen& pen, uint8_t nochar, int16_t y, int16_t color); // ◌ุ ◌ู
void chhigh(const Pen& pen, uint8_t nochar, int16_t y, int16_t color); // ◌ิ ◌ี ◌ึ ◌ื ◌ํ ◌็
void chhigh1(const Pen& pen, uint8_t nochar, int16_t y, int16_t color);     // ◌ั
void ch_highest1(const Pen& pen, uint8_t nochar, int16_t y, int16_t color); // ◌่ ◌๊ ◌๋
void ch_highest2(const Pen& pen, uint8_t nochar, int16_t y, int16_t color); // ◌้ ◌์

// One character by itself, centred on x, in the big (fnt non-zero) or small face; a Thai key
// is translated (unless direct) and a mark shifted half a cell. No pen is used. Returns 0.
int16_t Dis_char_XY(int16_t direct, int16_t fnt, uint8_t ch, int16_t x, int16_t y, int16_t color);

} // namespace takorin
