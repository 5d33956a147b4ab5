// Graphics start and the raster primitives, which write display memory in the raster colour
// instead of going through the graphics library: single pixels and rows of font bytes for
// the glyph engine, solid spans and rectangles.
#pragma once
#include <cstdint>

namespace takorin {

// The pixel masks of the eight pixels of a display byte, leftmost first.
extern const int16_t digit[8];

// Registers the linked driver and fonts and starts graphics; the caller reads graphresult.
void vgaset();

// Makes COLOR the raster colour; it stays until the next selection.
void select_raster_color(int16_t color);

// Sets pixel (x, y) to the raster colour. The caller selects the colour first.
void Pixcel_mono(int16_t x, int16_t y);
// Pixels x..x + 7 of row y where bits (bit 7 leftmost) has a 1 set to the raster colour,
// as Pixcel_mono on each of them does. Every pixel must be on the screen.
void Pixcel_mono8(int16_t x, int16_t y, uint8_t bits);
// The pixels of COUNT font bytes side by side (bits[0] bit 7 at x), as Pixcel_mono8 on each
// of them. Every pixel must be on the screen.
void Pixcel_mono_row(int16_t x, int16_t y, const uint8_t* bits, int16_t count);
// Pixels bex..endx of row y in the raster colour.
void linex_mono(int16_t y, int16_t bex, int16_t endx);
void linex_color(int16_t y, int16_t bex, int16_t endx, int16_t color);
// Solid rectangle, both corners included.
int16_t boxfill(int16_t be_x, int16_t be_y, int16_t end_x, int16_t end_y, int16_t color);

} // namespace takorin
