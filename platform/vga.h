// The VGA adapter of our PC: 16-colour planar display memory (640 x 480, segment 0xA000)
// behind a graphics controller with its index port 0x3CE and data port 0x3CF.
//
// Only what the program drives is emulated: write mode 0 with no rotation and the replace
// function, Set/Reset (register 0), Enable Set/Reset (register 1) and Bit Mask (register 8).
// A read of a display byte loads the four latches; a write merges the latches with the
// Set/Reset colour (or the written byte, for planes whose Set/Reset is not enabled) under
// the bit mask.
#pragma once
#include <algorithm>
#include <cstdint>

namespace vga {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;
constexpr int BYTES_PER_LINE = WIDTH / 8;
constexpr int PLANE_SIZE = BYTES_PER_LINE * HEIGHT; // 38400 bytes

constexpr uint16_t GC_INDEX = 0x3CE;
constexpr uint16_t GC_DATA = 0x3CF;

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
constexpr uint8_t plane_of(Cell cell, int p) {
    return static_cast<uint8_t>(cell >> (8 * p));
}

// Display memory and controller state. One instance is the adapter; tests reset it.
struct Adapter {
    Cell cell[PLANE_SIZE]; // display memory, a cell per byte offset
    Cell latch;            // the four latches, laid out as a cell
    uint8_t index;         // register selected at the index port
    uint8_t reg[9];        // graphics controller registers 0..8
};
extern Adapter adapter;

// How many writes display memory has taken, across resets too: a reader that saw a count
// knows nothing was written while it stays the same. What was written is found by
// comparing with what the reader keeps (a presenter its last picture, a fill its box), so
// that a write itself costs no more than the store.
struct Changes {
    uint64_t count;
};
extern Changes changes;

// Power-on state: black screen, registers cleared, Bit Mask 0xFF.
void reset();
// Display memory cleared to black, as a mode set does; the registers stay.
void clear_memory();

// The accesses below are in this header because every letter and every rectangle goes
// through them pixel by pixel or byte by byte.

// The cell at OFFSET becomes VALUE.
inline void store(int offset, Cell value) {
    adapter.cell[offset] = value;
    ++changes.count;
}

// The pixels under MASK (bit 7 leftmost) of the cell at OFFSET take INK (a cell of whole
// planes), bypassing the controller.
inline void put_ink(int offset, uint8_t mask, Cell ink) {
    const Cell m = spread(mask);
    store(offset, (adapter.cell[offset] & ~m) | (ink & m));
}

// Display memory at segment 0xA000, by byte offset (y * 80 + x / 8).
inline uint8_t read_byte(uint16_t offset) {
    if (offset >= PLANE_SIZE) return 0xFF; // beyond the visible memory: nothing there
    adapter.latch = adapter.cell[offset];
    return plane_of(adapter.latch, 0);
}

inline void write_byte(uint16_t offset, uint8_t value) {
    if (offset >= PLANE_SIZE) return;
    // Planes with Set/Reset enabled take its colour, the others the written byte; the Bit
    // Mask keeps the latched pixels where it is clear.
    const Cell enable = ink_of(adapter.reg[1]);
    const Cell data = (spread(value) & ~enable) | (ink_of(adapter.reg[0]) & enable);
    const Cell mask = spread(adapter.reg[8]);
    store(offset, (data & mask) | (adapter.latch & ~mask));
}

// The cells offset .. offset + count - 1 become INK.
inline void fill_cells(int offset, int count, Cell ink) {
    if (count <= 0) return;
    std::fill_n(adapter.cell + offset, count, ink);
    ++changes.count;
}

// Rows top..bottom, display bytes first..last of each, in INK: the pixels of LEFT in the
// first byte, of RIGHT in the last (LEFT alone when they are one byte), the bytes between
// whole.
inline void fill_rows(int top, int bottom, int first, int last, uint8_t left, uint8_t right,
                      Cell ink) {
    const Cell left_keep = ~spread(left), left_ink = ink & spread(left);
    const Cell right_keep = ~spread(right), right_ink = ink & spread(right);
    const int between = last - first - 1;
    Cell* row = adapter.cell + top * BYTES_PER_LINE + first;
    for (int y = top; y <= bottom; ++y, row += BYTES_PER_LINE) {
        row[0] = (row[0] & left_keep) | left_ink;
        if (between < 0) continue;
        std::fill_n(row + 1, between, ink);
        row[between + 1] = (row[between + 1] & right_keep) | right_ink;
    }
    ++changes.count;
}

// Exactly what `count` masked writes with mask 0xFF at offset, offset + 1, ... do while
// every plane takes the Set/Reset colour (register 1 = 0x0F) and the Bit Mask holds 0xFF:
// whole bytes of a span in one go. The latches end as the last byte was before.
void fill_run(uint16_t offset, int count);

// Whole-pixel access that bypasses the controller (the graphics library, backends, tests).
inline uint8_t get_pixel(int x, int y) {
    if (x < 0 || y < 0 || x >= WIDTH || y >= HEIGHT) return 0;
    const Cell bits = (adapter.cell[y * BYTES_PER_LINE + x / 8] >> (7 - x % 8)) & 0x01010101u;
    return static_cast<uint8_t>((bits | bits >> 7 | bits >> 14 | bits >> 21) & 15u);
}

// The colour numbers of the eight pixels of display byte OFFSET, leftmost first.
inline void byte_colors(int offset, uint8_t colors[8]) {
    const Cell cell = adapter.cell[offset];
    for (int i = 0; i < 8; ++i) {
        const Cell bits = (cell >> (7 - i)) & 0x01010101u;
        colors[i] = static_cast<uint8_t>((bits | bits >> 7 | bits >> 14 | bits >> 21) & 15u);
    }
}

// The pixels of display byte OFFSET under MASK (bit 7 leftmost) in COLOR, bypassing the
// controller: what set_pixel on each of them does, in one go.
inline void paint_bits(int offset, uint8_t mask, uint8_t color) {
    put_ink(offset, mask, ink_of(color));
}

inline void set_pixel(int x, int y, uint8_t color) {
    if (x < 0 || y < 0 || x >= WIDTH || y >= HEIGHT) return;
    paint_bits(y * BYTES_PER_LINE + x / 8, static_cast<uint8_t>(0x80u >> (x % 8)), color);
}

} // namespace vga

// Port I/O as the program sees it. Only the graphics controller answers.
inline void outportb(uint16_t port, uint8_t value) {
    using vga::adapter;
    if (port == vga::GC_INDEX) {
        adapter.index = static_cast<uint8_t>(value & 0x0F);
    } else if (port == vga::GC_DATA) {
        if (adapter.index <= 8) adapter.reg[adapter.index] = value;
    }
}

inline uint8_t inportb(uint16_t port) {
    using vga::adapter;
    if (port == vga::GC_INDEX) return adapter.index;
    if (port == vga::GC_DATA) return adapter.index <= 8 ? adapter.reg[adapter.index] : 0xFF;
    return 0xFF;
}
