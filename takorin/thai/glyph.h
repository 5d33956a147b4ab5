// The glyph engine: draws text in the Thai code one character at a time with the face in use,
// composing vowels and tone marks over the last base glyph by their vertical class.
#pragma once
#include <cstdint>

// The pen and the composition context, shared by every text drawn (not reentrant).
struct GlyphState {
    int16_t char_x = 27;   // left x of the last base glyph (the pen)
    int16_t rear_char = 0; // advance of the last base glyph: its ink width
    uint8_t chlevel0 = 0;  // code of the last base glyph; 0: none yet on this line
    int16_t rear20 = 15;   // rightmost ink column + 1 of the last Thai base in row rear_20
    uint8_t ch_high1 = 0;  // upper vowel already over the current base; 0 if none
    uint8_t ch_front = 0;  // set by the caller: the character after the one drawn
    uint8_t ch_rear = 0;   // set by the caller: the character before the one drawn

    // Scratch of the cell walk: the pixel being visited, the row and byte, the width so far.
    int16_t pix_x = 0;
    int16_t pix_y = 0;
    int16_t row = 0;
    int16_t byte = 0;
    int16_t wide = 0;
};
extern GlyphState glyph;

// The next character of a running text at the pen (x is ignored; y is the top of the line).
void Dis_char(uint8_t ch, int16_t x, int16_t y, int16_t color);
// A non-Thai code as a base glyph at the pen.
void Dis_char_eng(uint8_t ch, int16_t x, int16_t y, int16_t color);
// A Thai code, composed by its vertical class.
void Dis_pat_thai(uint8_t ch, int16_t x, int16_t y, int16_t color);

// The whole cell at (x, y); rear_char becomes the glyph's width.
void putch_e(uint8_t nochar, int16_t x, int16_t y, int16_t color);
// A base glyph: raised when of class 0 or 1, and rear20 taken from row rear_20.
void ch_level0(uint8_t nochar, int16_t x, int16_t y, int16_t color);
// The mark placements; x is char_x of the current base, y the top of the line.
void ch_low(uint8_t nochar, int16_t x, int16_t y, int16_t color); // ◌ุ ◌ู
void chhigh(uint8_t nochar, int16_t x, int16_t y, int16_t color); // ◌ิ ◌ี ◌ึ ◌ื ◌ํ ◌็
void chhigh1(uint8_t nochar, int16_t x, int16_t y, int16_t color);     // ◌ั
void ch_highest1(uint8_t nochar, int16_t x, int16_t y, int16_t color); // ◌่ ◌๊ ◌๋
void ch_highest2(uint8_t nochar, int16_t x, int16_t y, int16_t color); // ◌้ ◌์
// Ink width of the cell's left half (row 0 not counted); draws nothing.
int16_t messure(uint8_t nochar);

// One character by itself, centred on x, in the big (fnt non-zero) or small face; a Thai key
// is translated (unless direct) and a mark shifted half a cell. Returns 0.
int16_t Dis_char_XY(int16_t direct, int16_t fnt, uint8_t ch, int16_t x, int16_t y, int16_t color);
