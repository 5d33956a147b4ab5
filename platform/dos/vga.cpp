// The real VGA of the DOS build: the display memory services of platform/vram.h and the
// graphics library's access, through the graphics controller as a program of the VGA's
// own day used it, whole bytes of the four planes at a time:
//
// - a solid span or a whole byte takes the Set/Reset colour (Enable Set/Reset 0Fh) with
//   the Bit Mask at FFh, where the byte written does not matter and no read is needed (a
//   string store); a byte in part loads the latches with a read first, then the pixels
//   outside the Bit Mask come back from them;
// - a row of masked bytes (the glyph engine's font bytes) writes the Bit Mask through the
//   data port alone, since the index port keeps selecting it;
// - a border for the flood fill is read a row at a time in read mode 1 (Color Compare
//   the border colour, Color Don't Care 0Fh): each bit says whether its pixel has it; the
//   mode stays for the whole fill, as the fill's writes need no read but the latches' load;
// - image rows go plane by plane, read through Read Map Select, written through the
//   sequencer's Map Mask with Set/Reset off, combined with the screen by the Data Rotate
//   register's function where asked.
//
// Between calls the controller stays as the raster primitives expect it: write mode 0,
// read mode 0, all planes enabled, Enable Set/Reset 0Fh, and the index port at the Bit
// Mask. Set/Reset holds the raster colour or the library's last colour: the register's
// content is kept here, so that each is written only when it changes.
#include "platform/vga.h"
#include "platform/backend.h"
#include "platform/dos/realmode.h"
#include "platform/strip.h"

namespace {

struct Adapter {
    bool shown;        // the graphics mode is set
    uint8_t raster;    // the raster colour as last selected
    uint8_t set_reset; // what the Set/Reset register holds
};
Adapter adapter;

uint8_t* memory() {
    return dos::at_linear<uint8_t>(0xA0000);
}

// A graphics controller register; the index port is left at it.
void gc(uint8_t index, uint8_t value) {
    dos::outw(0x3CE, static_cast<uint16_t>(index | value << 8));
}
// The Bit Mask, the index port left at it.
void bit_mask(uint8_t mask) {
    gc(8, mask);
}

void set_reset(uint8_t colour) {
    if (adapter.set_reset == colour) return;
    adapter.set_reset = colour;
    gc(0, colour);
}

// Loads the latches with the byte's four planes, then writes: the pixels under the bit
// mask take Set/Reset, the others come back from the latches.
inline void latch_write(uint8_t* at) {
    asm volatile("movb (%0), %%al\n\tmovb %%al, (%0)" ::"r"(at) : "al", "memory");
}

// COUNT whole bytes from AT on take Set/Reset (Bit Mask FFh).
inline void store_bytes(uint8_t* at, int count) {
    asm volatile("rep stosb" : "+D"(at), "+c"(count) : "a"(0) : "memory");
}

// Pixels of the byte at AT under MASK in Set/Reset; the index port at the Bit Mask.
void masked(uint8_t* at, uint8_t mask) {
    if (!mask) return;
    bit_mask(mask);
    latch_write(at);
}

// Pixels L..R of ROWS rows from ROW on in Set/Reset: each end's column of bytes in part
// under one Bit Mask, the whole bytes between them with a string store a row.
void box(uint8_t* row, int rows, int l, int r) {
    const int from = l / 8, to = r / 8;
    const auto first = static_cast<uint8_t>(0xFFu >> (l % 8)),
               last = static_cast<uint8_t>(0xFF00u >> (r % 8 + 1));
    auto column = [rows](uint8_t* at, uint8_t mask) {
        bit_mask(mask);
        for (int i = 0; i < rows; ++i, at += vga::BYTES_PER_LINE) latch_write(at);
    };
    if (from == to) {
        column(row + from, static_cast<uint8_t>(first & last));
        return;
    }
    column(row + from, first);
    if (to > from + 1) {
        bit_mask(0xFF);
        for (int i = 0; i < rows; ++i)
            store_bytes(row + i * vga::BYTES_PER_LINE + from + 1, to - from - 1);
    }
    column(row + to, last);
}

} // namespace

namespace backend {

// VGA answers the BIOS's display combination call (INT 10h AX=1A00h) with AL = 1Ah and
// a VGA code (7 mono, 8 colour) in BL.
bool open_display() {
    RmCall c{};
    c.eax = 0x1A00;
    dos::interrupt(0x10, c);
    const uint8_t code = c.ebx & 0xFF;
    if ((c.eax & 0xFF) != 0x1A || (code != 7 && code != 8)) return false;
    c = RmCall{};
    c.eax = 0x0012; // 640 x 480, 16 colours
    dos::interrupt(0x10, c);
    adapter.shown = true;
    gc(1, 0x0F);
    adapter.set_reset = 0xFF; // not known: written on the first use
    set_reset(adapter.raster);
    dos::outb(0x3CE, 8);
    return true;
}

void close_display() {
    RmCall c{};
    c.eax = 0x0003; // the colour text mode DOS came from
    dos::interrupt(0x10, c);
    adapter.shown = false;
}

} // namespace backend

bool dos::graphics_shown() {
    return adapter.shown;
}

namespace vram {

void set_raster_colour(uint8_t colour) {
    adapter.raster = colour & 15;
    gc(1, 0x0F);
    gc(0, adapter.raster);
    adapter.set_reset = adapter.raster;
    dos::outb(0x3CE, 8);
}

void masked_byte(uint16_t offset, uint8_t mask) {
    if (!mask) return;
    dos::now_and_then_serve_interrupts();
    set_reset(adapter.raster);
    masked(memory() + offset, mask);
}

void masked_row(uint16_t offset, unsigned shift, const uint8_t* bits, int count) {
    dos::now_and_then_serve_interrupts();
    set_reset(adapter.raster);
    bit_mask(0); // the index port at the Bit Mask; each byte then writes the data port alone
    uint8_t* const base = memory();
    shift &= 7u;
    unsigned carry = 0; // the tail of the byte before, in the next display byte's head
    for (int i = 0; i <= count; ++i) {
        const unsigned both = i < count ? static_cast<unsigned>(bits[i]) << (8 - shift) : 0;
        const auto mask = static_cast<uint8_t>(carry | both >> 8);
        carry = both & 0xFFu;
        if (!mask) continue;
        dos::outb(0x3CF, mask);
        latch_write(base + static_cast<uint16_t>(offset + i));
    }
}

void fill_span(uint16_t offset, int rows, uint8_t first, int whole, uint8_t last) {
    if (rows <= 0 || whole < 0) return;
    dos::serve_waiting_interrupts();
    set_reset(adapter.raster);
    uint8_t* const base = memory();
    for (int r = 0; r < rows; ++r) {
        const auto at = static_cast<uint16_t>(offset + r * BYTES_PER_LINE);
        masked(base + at, first);
        if (whole > 0) {
            bit_mask(0xFF);
            // Within the segment, as a real-mode string store wraps at 64 KB.
            const int before_wrap = 0x10000 - (at + 1);
            const int n = whole < before_wrap ? whole : before_wrap;
            store_bytes(base + static_cast<uint16_t>(at + 1), n);
            if (n < whole) store_bytes(base, whole - n);
        }
        masked(base + static_cast<uint16_t>(at + whole + 1), last);
    }
}

} // namespace vram

namespace vga {

void clear_memory() {
    set_reset(0);
    bit_mask(0xFF);
    store_bytes(memory(), PLANE_SIZE);
}

uint8_t get_pixel(int x, int y) {
    if (x < 0 || y < 0 || x >= WIDTH || y >= HEIGHT) return 0;
    const uint8_t* at = memory() + y * BYTES_PER_LINE + x / 8;
    const unsigned bit = 7u - static_cast<unsigned>(x % 8);
    uint8_t colour = 0;
    for (int p = 0; p < 4; ++p) {
        gc(4, static_cast<uint8_t>(p));
        colour = static_cast<uint8_t>(
            colour | ((*static_cast<const volatile uint8_t*>(at) >> bit) & 1u) << p);
    }
    dos::outb(0x3CE, 8);
    return colour;
}

void paint_bits(int offset, uint8_t mask, uint8_t color) {
    if (!mask || offset < 0 || offset >= PLANE_SIZE) return;
    dos::now_and_then_serve_interrupts();
    set_reset(color & 15);
    masked(memory() + offset, mask);
}

void set_pixel(int x, int y, uint8_t color) {
    if (x < 0 || y < 0 || x >= WIDTH || y >= HEIGHT) return;
    paint_bits(y * BYTES_PER_LINE + x / 8, static_cast<uint8_t>(0x80u >> (x % 8)), color);
}

void compare_begin(uint8_t color) {
    gc(2, color & 15); // Color Compare
    gc(7, 0x0F);       // every plane compared
    gc(5, 0x08);       // read mode 1
    dos::outb(0x3CE, 8);
}

void compare_row(int y, uint8_t* out) {
    dos::serve_waiting_interrupts();
    const uint8_t* from = memory() + y * BYTES_PER_LINE;
    int n = BYTES_PER_LINE / 4;
    asm volatile("rep movsl" : "+S"(from), "+D"(out), "+c"(n) : : "memory");
}

void compare_end() {
    gc(5, 0x00);
    dos::outb(0x3CE, 8);
}

void paint_span(int y, int l, int r, uint8_t color) {
    dos::now_and_then_serve_interrupts();
    set_reset(color & 15);
    box(memory() + y * BYTES_PER_LINE, 1, l, r);
}

void paint_column(int x, int top, int bottom, uint8_t color) {
    dos::serve_waiting_interrupts();
    set_reset(color & 15);
    bit_mask(static_cast<uint8_t>(0x80u >> (x % 8)));
    uint8_t* at = memory() + top * BYTES_PER_LINE + x / 8;
    for (int y = top; y <= bottom; ++y, at += BYTES_PER_LINE) latch_write(at);
}

void paint_box(int top, int bottom, int l, int r, uint8_t color) {
    dos::serve_waiting_interrupts();
    set_reset(color & 15);
    box(memory() + top * BYTES_PER_LINE, bottom - top + 1, l, r);
}

void read_plane(int offset, int plane, uint8_t* out, int count) {
    dos::serve_waiting_interrupts();
    gc(4, static_cast<uint8_t>(plane)); // Read Map Select
    const uint8_t* from = memory() + offset;
    asm volatile("rep movsb" : "+S"(from), "+D"(out), "+c"(count) : : "memory");
    dos::outb(0x3CE, 8);
}

void write_plane(int offset, int plane, const uint8_t* bytes, int count, uint8_t first,
                 uint8_t last, int op) {
    if (count <= 0) return;
    dos::serve_waiting_interrupts();
    gc(1, 0);                                                    // the bytes written, not Set/Reset
    static const uint8_t function[4] = {0x00, 0x18, 0x10, 0x08}; // copy, XOR, OR, AND
    if (op) gc(3, function[op & 3]);
    dos::outw(0x3C4, static_cast<uint16_t>(0x02 | (1u << plane) << 8)); // Map Mask
    uint8_t* at = memory() + offset;
    // A byte in part: the latches keep the pixels outside the mask.
    auto masked_put = [](uint8_t* to, uint8_t value, uint8_t mask) {
        bit_mask(mask);
        asm volatile("movb (%0), %%al\n\tmovb %1, (%0)" ::"r"(to), "q"(value) : "al", "memory");
    };
    if (count == 1) {
        masked_put(at, bytes[0], static_cast<uint8_t>(first & last));
    } else {
        masked_put(at, bytes[0], first);
        if (op) {
            // The latches take part in the function: each byte read before its write.
            for (int i = 1; i + 1 < count; ++i) masked_put(at + i, bytes[i], 0xFF);
        } else if (count > 2) {
            bit_mask(0xFF);
            const uint8_t* from = bytes + 1;
            uint8_t* to = at + 1;
            int n = count - 2;
            asm volatile("rep movsb" : "+S"(from), "+D"(to), "+c"(n) : : "memory");
        }
        masked_put(at + count - 1, bytes[count - 1], last);
    }
    if (op) gc(3, 0);
    dos::outw(0x3C4, 0x0F02);
    gc(1, 0x0F);
    dos::outb(0x3CE, 8);
}

} // namespace vga

// DOS keeps to the chart of F3: no keyboard strip.
namespace strip {
bool begin() {
    return false;
}
void end() {}
} // namespace strip
