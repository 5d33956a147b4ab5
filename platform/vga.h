// The VGA adapter of our PC: 16-colour planar display memory (640 x 480, segment 0xA000)
// behind a graphics controller with its index port 0x3CE and data port 0x3CF.
//
// Only what the program drives is emulated: write mode 0 with no rotation and the replace
// function, Set/Reset (register 0), Enable Set/Reset (register 1) and Bit Mask (register 8).
// A read of a display byte loads the four latches; a write merges the latches with the
// Set/Reset colour (or the written byte, for planes whose Set/Reset is not enabled) under
// the bit mask.
#pragma once
#include <cstdint>

namespace vga {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;
constexpr int BYTES_PER_LINE = WIDTH / 8;
constexpr int PLANE_SIZE = BYTES_PER_LINE * HEIGHT; // 38400 bytes

constexpr uint16_t GC_INDEX = 0x3CE;
constexpr uint16_t GC_DATA = 0x3CF;

// Display memory and controller state. One instance is the adapter; tests reset it.
struct Adapter {
    uint8_t plane[4][PLANE_SIZE];
    uint8_t latch[4];
    uint8_t index;  // register selected at the index port
    uint8_t reg[9]; // graphics controller registers 0..8
    bool dirty;     // something changed since a backend last looked
};
extern Adapter adapter;

// Where display memory last changed, so that a presenter converts only what changed and a
// fill can tell that its region is as it left it. Every write that changes a byte stamps
// it (and its row) with the next change number; numbers only grow, across resets too.
struct Changes {
    uint64_t count;                  // the last change number given out
    uint64_t byte_stamp[PLANE_SIZE]; // change number of each byte's last change
    uint64_t row_stamp[HEIGHT];      // the highest byte stamp of each row
};
extern Changes changes;

// True when some byte of rows top..bottom, pixel columns left..right (clipped to the
// screen) changed after change number `since`.
bool changed_since(uint64_t since, int left, int top, int right, int bottom);

// Power-on state: black screen, registers cleared, Bit Mask 0xFF.
void reset();
// Display memory cleared to black, as a mode set does; the registers stay.
void clear_memory();

// The accesses below are in this header because every letter and every rectangle goes
// through them pixel by pixel or byte by byte.

inline void mark_changed(int offset) {
    const uint64_t stamp = ++changes.count;
    changes.byte_stamp[offset] = stamp;
    changes.row_stamp[offset / BYTES_PER_LINE] = stamp;
    adapter.dirty = true;
}

// Display memory at segment 0xA000, by byte offset (y * 80 + x / 8).
inline uint8_t read_byte(uint16_t offset) {
    if (offset >= PLANE_SIZE) return 0xFF; // beyond the visible memory: nothing there
    for (int p = 0; p < 4; ++p) adapter.latch[p] = adapter.plane[p][offset];
    return adapter.latch[0];
}

inline void write_byte(uint16_t offset, uint8_t value) {
    if (offset >= PLANE_SIZE) return;
    const uint8_t mask = adapter.reg[8];
    const uint8_t set_reset = adapter.reg[0];
    const uint8_t enable = adapter.reg[1];
    bool changed = false;
    for (int p = 0; p < 4; ++p) {
        uint8_t data = value;
        if (enable & (1u << p)) data = (set_reset & (1u << p)) ? 0xFF : 0x00;
        const uint8_t merged =
            static_cast<uint8_t>((data & mask) | (adapter.latch[p] & static_cast<uint8_t>(~mask)));
        // Only a real change needs presenting: the practice loop repaints unchanged lamps
        // on every idle step.
        changed |= merged != adapter.plane[p][offset];
        adapter.plane[p][offset] = merged;
    }
    if (changed) mark_changed(offset);
}

// Exactly what `count` masked writes with mask 0xFF at offset, offset + 1, ... do while
// every plane takes the Set/Reset colour (register 1 = 0x0F) and the Bit Mask holds 0xFF:
// whole bytes of a span in one go. The latches end as the last byte was before.
void fill_run(uint16_t offset, int count);

// Whole-pixel access that bypasses the controller (the graphics library, backends, tests).
inline uint8_t get_pixel(int x, int y) {
    if (x < 0 || y < 0 || x >= WIDTH || y >= HEIGHT) return 0;
    const int offset = y * BYTES_PER_LINE + x / 8;
    const int shift = 7 - x % 8;
    return static_cast<uint8_t>(((adapter.plane[0][offset] >> shift) & 1) |
                                (((adapter.plane[1][offset] >> shift) & 1) << 1) |
                                (((adapter.plane[2][offset] >> shift) & 1) << 2) |
                                (((adapter.plane[3][offset] >> shift) & 1) << 3));
}

// The colour numbers of the eight pixels of display byte OFFSET, leftmost first.
inline void byte_colors(int offset, uint8_t colors[8]) {
    const unsigned p0 = adapter.plane[0][offset], p1 = adapter.plane[1][offset],
                   p2 = adapter.plane[2][offset], p3 = adapter.plane[3][offset];
    for (int i = 0; i < 8; ++i) {
        const int shift = 7 - i;
        colors[i] = static_cast<uint8_t>(((p0 >> shift) & 1u) | (((p1 >> shift) & 1u) << 1) |
                                         (((p2 >> shift) & 1u) << 2) | (((p3 >> shift) & 1u) << 3));
    }
}

inline void set_pixel(int x, int y, uint8_t color) {
    if (x < 0 || y < 0 || x >= WIDTH || y >= HEIGHT) return;
    const int offset = y * BYTES_PER_LINE + x / 8;
    const unsigned bit = 0x80u >> (x % 8);
    unsigned changed = 0;
    for (int p = 0; p < 4; ++p) {
        const unsigned before = adapter.plane[p][offset];
        const unsigned ink = 0u - ((color >> p) & 1u);
        const unsigned after = (before & ~bit) | (ink & bit);
        changed |= after ^ before;
        adapter.plane[p][offset] = static_cast<uint8_t>(after);
    }
    if (changed) mark_changed(offset);
}

// The pixels of display byte OFFSET under MASK (bit 7 leftmost) in COLOR, bypassing the
// controller: what set_pixel on each of them does, in one go.
inline void paint_bits(int offset, uint8_t mask, uint8_t color) {
    unsigned changed = 0;
    for (int p = 0; p < 4; ++p) {
        const unsigned before = adapter.plane[p][offset];
        const unsigned ink = 0u - ((color >> p) & 1u);
        const unsigned after = (before & ~unsigned{mask}) | (ink & mask);
        changed |= after ^ before;
        adapter.plane[p][offset] = static_cast<uint8_t>(after);
    }
    if (changed) mark_changed(offset);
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
