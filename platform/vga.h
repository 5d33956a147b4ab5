// The VGA adapter as the graphics library reaches it: 16-colour planar display memory
// (640 x 480, segment 0xA000) behind the graphics controller. Every machine links one
// adapter that gives these services: the emulated one (platform/vga.cpp, over the memory of
// platform/vga_memory.h: the window, the browser page and the simulated PC) and the real
// one of DOS (platform/dos/vga.cpp, through the controller's ports). The program's own
// writes go through the display memory services of platform/vram.h, which both adapters
// give too.
//
// A service here is what the library needs done to whole pixels, bytes or rows; how is the
// adapter's: the real one does the long ones with the controller's write and read modes
// (Set/Reset under the Bit Mask, read mode 1's colour compare, the Map Mask and Read Map
// Select, the Data Rotate register's function), the emulated one plainly on its memory.
#pragma once
#include "platform/vram.h"

#include <cstdint>

namespace vga {

constexpr int WIDTH = vram::WIDTH;
constexpr int HEIGHT = vram::HEIGHT;
constexpr int BYTES_PER_LINE = vram::BYTES_PER_LINE;
constexpr int PLANE_SIZE = vram::SIZE;

// Display memory cleared to black, as a mode set does; the raster colour stays.
void clear_memory();

// The colour number of pixel (X, Y); 0 off the screen.
uint8_t get_pixel(int x, int y);
// Pixel (X, Y) in COLOR; nothing off the screen.
void set_pixel(int x, int y, uint8_t color);
// The pixels of display byte OFFSET under MASK (bit 7 leftmost) in COLOR: what set_pixel on
// each of them does, in one go. The raster colour of platform/vram.h stays as selected.
void paint_bits(int offset, uint8_t mask, uint8_t color);
// Pixels L..R of row Y (0 <= L <= R < WIDTH) in COLOR, whole bytes at a time.
void paint_span(int y, int l, int r, uint8_t color);
// Pixel X of rows TOP..BOTTOM (0 <= TOP <= BOTTOM < HEIGHT) in COLOR: an upright line,
// under one Bit Mask.
void paint_column(int x, int top, int bottom, uint8_t color);
// The box of pixels L..R of rows TOP..BOTTOM (both within the screen) in COLOR, a column
// of bytes at a time.
void paint_box(int top, int bottom, int l, int r, uint8_t color);

// Between compare_begin and compare_end display memory reads with the colour compare for
// COLOR (read mode 1): each byte has a 1 for each pixel of that colour, a flood fill's
// border. Writes go on as ever meanwhile; no other read may come.
void compare_begin(uint8_t color);
void compare_end();
// The 80 bytes of row Y (0 <= Y < HEIGHT) as the colour compare reads them, into OUT.
void compare_row(int y, uint8_t* out);

// COUNT bytes of plane PLANE (0..3) of display memory from OFFSET on, into OUT.
void read_plane(int offset, int plane, uint8_t* out, int count);
// COUNT bytes of plane PLANE from OFFSET on combined with BYTES by OP (0 copy, 1 XOR,
// 2 OR, 3 AND), the first of them only under the mask FIRST and the last under LAST (both
// under FIRST & LAST when COUNT is 1).
void write_plane(int offset, int plane, const uint8_t* bytes, int count, uint8_t first,
                 uint8_t last, int op);

} // namespace vga
