// The adapter as the graphics library of the DOS build reaches it: the real VGA, through
// the graphics controller (ports 3CEh/3CFh) and display memory at A000:0000. This header
// takes the place of the emulated adapter's platform/vga.h for the library's files (the
// DOS build puts its folder first on the include path); the library's flood fill and
// image save have their own DOS versions beside it (graphics_fill.cpp, graphics_image.cpp),
// which move whole bytes of display memory through the services below.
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
// The colour number of pixel (X, Y); 0 off the screen.
uint8_t get_pixel(int x, int y);
// The pixels of display byte OFFSET under MASK take COLOR; the raster colour stays selected.
void paint_bits(int offset, uint8_t mask, uint8_t color);
void set_pixel(int x, int y, uint8_t color);

// Between compare_begin and compare_end display memory reads in read mode 1 with the colour
// compare for COLOR: each byte has a 1 for each pixel of that colour, a flood fill's border.
// Writes go on as ever meanwhile (a read still loads the latches); no other read may come.
void compare_begin(uint8_t color);
void compare_end();
// The 80 bytes of row Y as the colour compare reads them, into OUT.
void compare_row(int y, uint8_t* out);
// Pixels L..R of row Y (0 <= L <= R < WIDTH) in COLOR, whole bytes at a time.
void paint_span(int y, int l, int r, uint8_t color);
// Pixel X of rows TOP..BOTTOM (0 <= TOP <= BOTTOM < HEIGHT) in COLOR, under one Bit Mask.
void paint_column(int x, int top, int bottom, uint8_t color);
// The box of pixels L..R of rows TOP..BOTTOM in COLOR, a column of bytes at a time.
void paint_box(int top, int bottom, int l, int r, uint8_t color);
// COUNT bytes of plane PLANE of display memory from OFFSET on, into OUT.
void read_plane(int offset, int plane, uint8_t* out, int count);
// COUNT bytes of plane PLANE from OFFSET on combined with BYTES by OP (0 copy, 1 XOR,
// 2 OR, 3 AND), the first of them only under the mask FIRST and the last under LAST (both
// under FIRST & LAST when COUNT is 1).
void write_plane(int offset, int plane, const uint8_t* bytes, int count, uint8_t first,
                 uint8_t last, int op);

} // namespace vga
