// Display memory as the program's raster primitives write it: 640 x 480 pixels in 16
// colours, 80 bytes per line at segment 0xA000, the leftmost pixel of a byte in its bit 7,
// the four colour planes sharing each byte offset. Pixels are written in the raster colour,
// which stays until the next selection.
//
// Each machine links one implementation. The emulated VGA (platform/vga.cpp: the window, the
// browser page and the simulated PC) stores the colour into its display memory directly. A
// real PC goes through the graphics controller (index port 0x3CE, data port 0x3CF), in write
// mode 0 with no rotation, the replace function and all planes enabled, as the mode set
// leaves it:
//
// - set_raster_colour: register 1 (Enable Set/Reset) <- 0x0F, so that every plane takes its
//   bit from Set/Reset rather than from the byte written; register 0 (Set/Reset) <- colour;
//   then 8 to the index port, so that the Bit Mask stays selected for the writes below.
//   Enable Set/Reset is written every time because the graphics library may change it.
// - masked_byte: the mask to 0x3CF (the Bit Mask); a read of A000:offset, which loads the
//   four latches with the byte's planes; a write of any value to A000:offset. The masked
//   pixels take Set/Reset, the others are written back from the latches.
// - masked_row: masked_byte for each byte that the shifted bits reach with a 1, left to
//   right (the processor shifts: each byte takes the tail of one byte of BITS and the head
//   of the next).
// - fill_span: row by row, masked_byte with FIRST; 0xFF to 0x3CF and a write to each whole
//   byte (a string store), where every pixel takes Set/Reset and the latches do not matter,
//   so no read is needed; masked_byte with LAST. The Bit Mask need only be written when it
//   changes.
//
// Offsets are 16-bit, as within the segment: bytes past 0xFFFF go on at 0. Bytes
// beyond the visible 38,400 are not shown, and the emulated memory drops them.
#pragma once
#include <cstdint>

namespace vram {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;
constexpr int BYTES_PER_LINE = WIDTH / 8;
constexpr int SIZE = BYTES_PER_LINE * HEIGHT; // 38,400 bytes

// The raster colour (its low four bits) for the writes that follow.
void set_raster_colour(uint8_t colour);
// The pixels under MASK (bit 7 leftmost) of the byte at OFFSET take the raster colour.
void masked_byte(uint16_t offset, uint8_t mask);
// The pixels of COUNT bytes of BITS side by side take the raster colour where they hold a 1:
// bits[0] bit 7 lands on pixel SHIFT (0..7) of the byte at OFFSET. With SHIFT 0 each byte
// of BITS is the mask of one display byte; otherwise the row reaches one byte further.
void masked_row(uint16_t offset, unsigned shift, const uint8_t* bits, int count);
// A solid span over ROWS rows, the first at OFFSET, each one line below the last: in each,
// the pixels under FIRST of its first byte, the WHOLE bytes after it entirely, and the
// pixels under LAST of the byte after those (a mask of 0 leaves its byte alone).
void fill_span(uint16_t offset, int rows, uint8_t first, int whole, uint8_t last);

} // namespace vram
