// The font tables of the graphics library. They are generated at build time by
// tools/bgifont from the console font and the Hershey fonts of the build machine.
#pragma once
#include <cstdint>

namespace gfx {

// The 8 x 8 bitmap font, one byte per row, the leftmost pixel in bit 0x80.
extern const uint8_t default_font[256][8];

// One vertex of a stroked glyph, in font units (y grows downward). `move` lifts the pen
// before this vertex: it starts a new stroke.
struct StrokePoint {
    int8_t x; // from the glyph's left edge
    int8_t y; // from the font's origin line (Hershey coordinates)
    bool move;
};

struct StrokeGlyph {
    uint8_t advance; // distance to the next glyph
    uint16_t first;  // index of the first vertex in the font's points
    uint16_t count;
};

// A stroked font: glyphs for the codes FIRST_CODE to LAST_CODE.
struct StrokeFont {
    int8_t top;      // the highest ink of any glyph: top of the character cell
    int8_t baseline; // the line the capitals and digits stand on
    int8_t bottom;   // the lowest ink (descenders): bottom of the character cell
    const StrokeGlyph* glyph;
    const StrokePoint* point;
};
constexpr int FIRST_CODE = 0x20;
constexpr int LAST_CODE = 0x7E;

extern const StrokeFont triplex_font;
extern const StrokeFont small_font;

// Scale of a stroked font per character size 1-10, as a fraction of its font units.
struct Ratio {
    int num, den;
};
constexpr Ratio TRIPLEX_SCALE[10] = {{2, 5}, {1, 2}, {5, 8}, {1, 1}, {4, 3},
                                     {5, 3}, {2, 1}, {8, 3}, {3, 1}, {10, 3}};
constexpr Ratio SMALL_SCALE[10] = {{1, 6}, {1, 5}, {1, 4}, {1, 3}, {2, 5},
                                   {1, 2}, {2, 3}, {5, 6}, {1, 1}, {7, 6}};

} // namespace gfx
