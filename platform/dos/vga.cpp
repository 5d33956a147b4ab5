// The real VGA of the DOS build: the display memory services of platform/vram.h through
// the graphics controller, as vram.h describes them, and the graphics library's own pixel
// access. Every library access leaves the controller as the raster primitives expect it:
// write mode 0, all planes enabled, Enable Set/Reset 0Fh and Set/Reset = the raster colour.
#include "platform/vga.h"
#include "platform/backend.h"
#include "platform/dos/realmode.h"

namespace {

struct Adapter {
    uint8_t raster; // the raster colour as last selected
};
Adapter adapter;

volatile uint8_t* memory() {
    return dos::at_linear<volatile uint8_t>(0xA0000);
}

// A graphics controller register.
void gc(uint8_t index, uint8_t value) {
    dos::outw(0x3CE, static_cast<uint16_t>(index | value << 8));
}

void select_raster() {
    gc(1, 0x0F);
    gc(0, adapter.raster);
}

// Loads the latches with the byte's four planes, then writes: the pixels under the bit
// mask take Set/Reset, the others come back from the latches.
void latch_write(uint16_t offset) {
    volatile uint8_t* at = memory() + offset;
    const uint8_t latched = *at;
    *at = latched;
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
    select_raster();
    return true;
}

void close_display() {
    RmCall c{};
    c.eax = 0x0003; // the colour text mode DOS came from
    dos::interrupt(0x10, c);
}

} // namespace backend

namespace vram {

void set_raster_colour(uint8_t colour) {
    adapter.raster = colour & 15;
    select_raster();
    dos::outb(0x3CE, 8);
}

void masked_byte(uint16_t offset, uint8_t mask) {
    if (!mask) return;
    dos::now_and_then_serve_interrupts();
    gc(8, mask);
    latch_write(offset);
}

void masked_row(uint16_t offset, unsigned shift, const uint8_t* bits, int count) {
    shift &= 7u;
    unsigned carry = 0; // the tail of the byte before, in the next display byte's head
    for (int i = 0; i <= count; ++i) {
        const unsigned both = i < count ? static_cast<unsigned>(bits[i]) << (8 - shift) : 0;
        masked_byte(static_cast<uint16_t>(offset + i), static_cast<uint8_t>(carry | both >> 8));
        carry = both & 0xFFu;
    }
}

void fill_span(uint16_t offset, int rows, uint8_t first, int whole, uint8_t last) {
    if (rows <= 0 || whole < 0) return;
    dos::serve_waiting_interrupts();
    for (int r = 0; r < rows; ++r) {
        const auto at = static_cast<uint16_t>(offset + r * BYTES_PER_LINE);
        masked_byte(at, first);
        if (whole > 0) {
            gc(8, 0xFF);
            for (int i = 1; i <= whole; ++i) memory()[static_cast<uint16_t>(at + i)] = 0;
        }
        masked_byte(static_cast<uint16_t>(at + whole + 1), last);
    }
}

} // namespace vram

namespace vga {

void clear_memory() {
    gc(0, 0);
    gc(8, 0xFF);
    for (int i = 0; i < PLANE_SIZE; ++i) memory()[i] = 0;
    select_raster();
}

uint8_t get_pixel(int x, int y) {
    if (x < 0 || y < 0 || x >= WIDTH || y >= HEIGHT) return 0;
    const int offset = y * BYTES_PER_LINE + x / 8;
    const unsigned bit = 7u - static_cast<unsigned>(x % 8);
    uint8_t colour = 0;
    for (int p = 0; p < 4; ++p) {
        gc(4, static_cast<uint8_t>(p));
        colour = static_cast<uint8_t>(colour | ((memory()[offset] >> bit) & 1u) << p);
    }
    return colour;
}

void paint_bits(int offset, uint8_t mask, uint8_t color) {
    if (!mask || offset < 0 || offset >= PLANE_SIZE) return;
    dos::now_and_then_serve_interrupts();
    gc(0, color & 15);
    gc(8, mask);
    latch_write(static_cast<uint16_t>(offset));
    gc(0, adapter.raster);
}

void set_pixel(int x, int y, uint8_t color) {
    if (x < 0 || y < 0 || x >= WIDTH || y >= HEIGHT) return;
    paint_bits(y * BYTES_PER_LINE + x / 8, static_cast<uint8_t>(0x80u >> (x % 8)), color);
}

void read_plane_row(int y, int plane, uint8_t* out) {
    dos::serve_waiting_interrupts();
    gc(4, static_cast<uint8_t>(plane));
    const volatile uint8_t* row = memory() + y * BYTES_PER_LINE;
    for (int i = 0; i < BYTES_PER_LINE; ++i) out[i] = row[i];
}

void write_plane_row(int offset, int plane, const uint8_t* bytes, int count, uint8_t last) {
    if (count <= 0 || offset < 0 || offset + count > PLANE_SIZE) return;
    dos::serve_waiting_interrupts();
    gc(1, 0); // the bytes written, not Set/Reset
    gc(8, 0xFF);
    dos::outw(0x3C4, static_cast<uint16_t>(0x02 | (1u << plane) << 8)); // Map Mask
    volatile uint8_t* at = memory() + offset;
    for (int i = 0; i + 1 < count; ++i) at[i] = bytes[i];
    gc(8, last);
    const uint8_t latched = at[count - 1]; // the pixels outside LAST come back from the latch
    (void)latched;
    at[count - 1] = bytes[count - 1];
    dos::outw(0x3C4, 0x0F02);
    select_raster();
}

} // namespace vga
