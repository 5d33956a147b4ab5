// Graphics start and the raster primitives that write display memory directly through the
// graphics controller: single pixels for the glyph engine, solid spans and rectangles.
#pragma once
#include <cstdint>

// The pixel masks of the eight pixels of a display byte, leftmost first.
extern const int16_t digit[8];

// Registers the linked driver and fonts and starts graphics; the caller reads graphresult.
void vgaset();

// Sets pixel (x, y) to the raster colour. The caller selects the colour first.
void Pixcel_mono(int16_t x, int16_t y);
// Pixels x..x + 7 of row y where bits (bit 7 leftmost) has a 1 set to the raster colour,
// leaving the screen and the controller exactly as Pixcel_mono on each of them, left to
// right, does. Every pixel must be on the screen.
void Pixcel_mono8(int16_t x, int16_t y, uint8_t bits);
// The pixels of COUNT font bytes side by side (bits[0] bit 7 at x) as Pixcel_mono8 on each
// of them, left to right, leaves the screen and the controller. Every pixel must be on the
// screen.
void Pixcel_mono_row(int16_t x, int16_t y, const uint8_t* bits, int16_t count);
// Pixels bex..endx of row y in the raster colour.
void linex_mono(int16_t y, int16_t bex, int16_t endx);
void linex_color(int16_t y, int16_t bex, int16_t endx, int16_t color);
// Solid rectangle, both corners included.
int16_t boxfill(int16_t be_x, int16_t be_y, int16_t end_x, int16_t end_y, int16_t color);

// One masked write of the display byte at offset: the mask goes to the selected Bit Mask,
// a read loads the latches, a write puts the raster colour into the masked pixels.
void masked_write(uint16_t offset, uint8_t mask);

// Raster colour selection: Enable Set/Reset 0x0F, Set/Reset = color, Bit Mask selected.
void select_raster_color(int16_t color);
