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
// COUNT bytes of plane PLANE from OFFSET on take BYTES (through the sequencer's Map Mask),
// the last of them only under the mask LAST.
void write_plane_row(int offset, int plane, const uint8_t* bytes, int count, uint8_t last);

} // namespace vga
