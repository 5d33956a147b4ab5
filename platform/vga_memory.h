// The emulated VGA adapter of our PC (the window, the browser page, the simulated PC): its
// display memory, the raster colour of the graphics controller and the count of writes.
// It gives the display memory services of platform/vram.h and the adapter's of
// platform/vga.h by storing straight into its memory (platform/vga.cpp); the backends that
// present the memory and the tests reach it through the accesses below.
#pragma once
#include "platform/vga.h"

#include <cstdint>

namespace vga {

// The four planes of one display byte side by side: plane p's byte in bits 8p..8p+7, so
// that a write touches every plane at once.
using Cell = uint32_t;

// The same byte in every plane.
constexpr Cell spread(uint8_t byte) {
    return byte * 0x01010101u;
}
// Colours as cells: all ones in the planes of the colour's bits.
constexpr Cell ink_planes(unsigned color) {
    return ((color & 1u) ? 0x000000FFu : 0) | ((color & 2u) ? 0x0000FF00u : 0) |
           ((color & 4u) ? 0x00FF0000u : 0) | ((color & 8u) ? 0xFF000000u : 0);
}
struct InkTable {
    Cell cell[16];
    constexpr InkTable() : cell{} {
        for (unsigned c = 0; c < 16; ++c) cell[c] = ink_planes(c);
    }
};
inline constexpr InkTable INK{};
// A colour (its low four bits) as a cell.
constexpr Cell ink_of(uint8_t color) {
    return INK.cell[color & 15u];
}

// The sixteen colours of the default palette, as 0xRRGGBB: what every display shows.
inline constexpr uint32_t PALETTE[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                         0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                         0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Display memory and the raster colour. One instance is the adapter; tests reset it.
struct Adapter {
    Cell cell[PLANE_SIZE]; // display memory, a cell per byte offset
    uint8_t raster;        // the raster colour as selected (Set/Reset)
    bool comparing;        // between compare_begin and compare_end
    uint8_t compared;      // the colour compare's colour meanwhile
};
extern Adapter adapter;

// How many writes display memory has taken, across resets too, and the count at the last
// write into each row: a reader that saw a count knows that the rows written since are the
// only ones that can differ. What differs is found by comparing those rows with what the
// reader keeps (a presenter its last picture, a fill its box), so that a write itself costs
// no more than the store and a mark.
// For the one presenter of a window, each row also has the bytes FIRST..LAST that took the
// writes since that presenter last looked at the row (none while FIRST > LAST): outside
// them the row is as it was then, and a comparison need not read it.
struct Changes {
    uint64_t count;
    uint64_t row[HEIGHT];
    uint8_t first[HEIGHT], last[HEIGHT];
};
extern Changes changes;

// The keyboard strip (platform/strip.h): a second picture of the adapter's shape, of which the
// first strip::HEIGHT rows are shown below the screen, with marks of its own.
extern Adapter strip_memory;
extern Changes strip_changes;

// Where the services write and read, and whose marks they set: the adapter's, or the
// strip's while the program draws the strip. Readers that show a picture read it by name.
struct Target {
    Adapter* memory;
    Changes* marks;
};
extern Target target;

// Power-on state: black screen, raster colour 0.
void reset();

// The accesses below are in this header because every letter and every rectangle goes
// through them byte by byte.

// The cell at OFFSET becomes VALUE.
inline void store(int offset, Cell value) {
    target.memory->cell[offset] = value;
    const int y = offset / BYTES_PER_LINE;
    const auto b = static_cast<uint8_t>(offset - y * BYTES_PER_LINE);
    Changes& marks = *target.marks;
    marks.row[y] = ++marks.count;
    if (b < marks.first[y]) marks.first[y] = b;
    if (b > marks.last[y]) marks.last[y] = b;
}

// Display bytes FIRST_OFFSET..LAST_OFFSET, one run through the rows, took a write.
void mark_rows(int first_offset, int last_offset);
// Bytes FIRST..FIRST+WIDTH-1 of ROWS rows from the one of display byte OFFSET took a write.
void mark_box(int offset, int rows, int width);

// Row Y of the picture MARKS belong to as its presenter now sees it: no bytes written since.
inline void forget_span(int y, Changes& marks = changes) {
    marks.first[y] = BYTES_PER_LINE;
    marks.last[y] = 0;
}

// The pixels under MASK (bit 7 leftmost) of the cell at OFFSET take INK (a cell of whole
// planes), bypassing the controller.
inline void put_ink(int offset, uint8_t mask, Cell ink) {
    const Cell m = spread(mask);
    store(offset, (target.memory->cell[offset] & ~m) | (ink & m));
}

// Display memory being drawn from the start of row Y, for readers that keep or compare what
// it holds.
inline const Cell* row(int y) {
    return target.memory->cell + y * BYTES_PER_LINE;
}

// Pixel X, Y of the picture MEMORY holds; 0 off it.
inline uint8_t pixel_in(const Adapter& memory, int x, int y) {
    if (x < 0 || y < 0 || x >= WIDTH || y >= HEIGHT) return 0;
    const Cell bits = (memory.cell[y * BYTES_PER_LINE + x / 8] >> (7 - x % 8)) & 0x01010101u;
    return static_cast<uint8_t>((bits | bits >> 7 | bits >> 14 | bits >> 21) & 15u);
}

// The colour numbers of the eight pixels of display byte OFFSET of MEMORY, leftmost first.
inline void byte_colors(int offset, uint8_t colors[8], const Adapter& memory = adapter) {
    const Cell cell = memory.cell[offset];
    for (int i = 0; i < 8; ++i) {
        const Cell bits = (cell >> (7 - i)) & 0x01010101u;
        colors[i] = static_cast<uint8_t>((bits | bits >> 7 | bits >> 14 | bits >> 21) & 15u);
    }
}

} // namespace vga
