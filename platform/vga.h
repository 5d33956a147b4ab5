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

// Display memory at segment 0xA000, by byte offset (y * 80 + x / 8).
uint8_t read_byte(uint16_t offset);
void write_byte(uint16_t offset, uint8_t value);

// Whole-pixel access that bypasses the controller (the graphics library, backends, tests).
uint8_t get_pixel(int x, int y);
void set_pixel(int x, int y, uint8_t color);

} // namespace vga

// Port I/O as the program sees it. Only the graphics controller answers.
void outportb(uint16_t port, uint8_t value);
uint8_t inportb(uint16_t port);
