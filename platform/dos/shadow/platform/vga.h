// The adapter as the graphics library of the DOS build reaches it: the real VGA, through
// the graphics controller (ports 3CEh/3CFh) and display memory at A000:0000. This header
// takes the place of the emulated adapter's platform/vga.h for the library's files (the
// DOS build puts its folder first on the include path); the library's flood fill and
// image save have their own DOS versions beside it (graphics_fill.cpp, graphics_image.cpp).
#pragma once
#include "platform/vram.h"

#include <cstdint>

namespace vga {

constexpr int WIDTH = vram::WIDTH;
constexpr int HEIGHT = vram::HEIGHT;
constexpr int BYTES_PER_LINE = vram::BYTES_PER_LINE;
constexpr int PLANE_SIZE = vram::SIZE;

// Display memory cleared to black; the raster colour stays.
void clear_memory();
// The colour number of pixel (X, Y), read plane by plane (Read Map Select); 0 off the screen.
uint8_t get_pixel(int x, int y);
// The pixels of display byte OFFSET under MASK take COLOR; the raster colour stays selected.
void paint_bits(int offset, uint8_t mask, uint8_t color);
void set_pixel(int x, int y, uint8_t color);

// For the DOS flood fill and image save: the bytes of plane P of row Y (80 of them).
void read_plane_row(int y, int plane, uint8_t* out);
// The pixels under MASK of display byte OFFSET take the bits of PLANES (plane p's bits in
// planes[p]), one plane at a time through the sequencer's Map Mask.
void write_planes(int offset, uint8_t mask, const uint8_t planes[4]);

} // namespace vga
