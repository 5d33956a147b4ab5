// The emulated adapter: its memory, the change marks and the services of platform/vga.h.
#include "platform/vga_memory.h"

#include <algorithm>
#include <cstring>

namespace vga {

Adapter adapter;
Changes changes;
Adapter strip_memory;
Changes strip_changes;
Target target = {&adapter, &changes};

namespace {

// Bytes FIRST..LAST of row Y took the write counted last.
void mark_span(int y, int first, int last) {
    Changes& marks = *target.marks;
    marks.row[y] = marks.count;
    marks.first[y] = static_cast<uint8_t>(std::min<int>(marks.first[y], first));
    marks.last[y] = static_cast<uint8_t>(std::max<int>(marks.last[y], last));
}

void mark_run(int first_offset, int last_offset) {
    first_offset = std::max(first_offset, 0);
    last_offset = std::min(last_offset, PLANE_SIZE - 1);
    for (int y = first_offset / BYTES_PER_LINE; y <= last_offset / BYTES_PER_LINE; ++y) {
        const int start = y * BYTES_PER_LINE;
        mark_span(y, std::max(first_offset - start, 0),
                  std::min(last_offset - start, BYTES_PER_LINE - 1));
    }
}

} // namespace

void mark_rows(int first_offset, int last_offset) {
    ++target.marks->count;
    mark_run(first_offset, last_offset);
}

void mark_box(int offset, int rows, int width) {
    ++target.marks->count;
    for (int r = 0; r < rows; ++r, offset += BYTES_PER_LINE) mark_run(offset, offset + width - 1);
}

void reset() {
    target = {&strip_memory, &strip_changes};
    std::memset(&strip_memory, 0, sizeof strip_memory);
    mark_rows(0, PLANE_SIZE - 1);
    target = {&adapter, &changes};
    std::memset(&adapter, 0, sizeof adapter);
    mark_rows(0, PLANE_SIZE - 1);
}

void clear_memory() {
    std::memset(target.memory->cell, 0, sizeof target.memory->cell);
    mark_rows(0, PLANE_SIZE - 1);
}

// The library's services, straight on the memory: Set/Reset, the latches and the Bit Mask
// come to storing a colour's planes under a mask.

uint8_t get_pixel(int x, int y) {
    return pixel_in(*target.memory, x, y);
}

void paint_bits(int offset, uint8_t mask, uint8_t color) {
    put_ink(offset, mask, ink_of(color));
}

void set_pixel(int x, int y, uint8_t color) {
    if (x < 0 || y < 0 || x >= WIDTH || y >= HEIGHT) return;
    paint_bits(y * BYTES_PER_LINE + x / 8, static_cast<uint8_t>(0x80u >> (x % 8)), color);
}

void paint_span(int y, int l, int r, uint8_t color) {
    const int row = y * BYTES_PER_LINE;
    for (int b = l / 8; b <= r / 8; ++b) {
        const int from = b == l / 8 ? l % 8 : 0, to = b == r / 8 ? r % 8 : 7;
        paint_bits(row + b, static_cast<uint8_t>((0xFFu >> from) & (0xFF00u >> (to + 1))), color);
    }
}

void paint_column(int x, int top, int bottom, uint8_t color) {
    const auto mask = static_cast<uint8_t>(0x80u >> (x % 8));
    for (int y = top; y <= bottom; ++y) paint_bits(y * BYTES_PER_LINE + x / 8, mask, color);
}

// Only the cells that change are stored: the practice loop fills its lamps and eyes over
// themselves on every idle step, and a presenter then finds nothing to compare.
void paint_box(int top, int bottom, int l, int r, uint8_t color) {
    const Cell ink = ink_of(color);
    for (int y = top; y <= bottom; ++y)
        for (int b = l / 8; b <= r / 8; ++b) {
            const int from = b == l / 8 ? l % 8 : 0, to = b == r / 8 ? r % 8 : 7;
            const Cell m = spread(static_cast<uint8_t>((0xFFu >> from) & (0xFF00u >> (to + 1))));
            const int offset = y * BYTES_PER_LINE + b;
            const Cell now = target.memory->cell[offset], then = (now & ~m) | (ink & m);
            if (then != now) store(offset, then);
        }
}

void compare_begin(uint8_t color) {
    target.memory->comparing = true;
    target.memory->compared = color & 15u;
}

void compare_end() {
    target.memory->comparing = false;
}

// A pixel has the colour where none of its four planes differs from the colour's.
void compare_row(int y, uint8_t* out) {
    const Cell ink = ink_of(target.memory->compared);
    const Cell* cells = row(y);
    for (int b = 0; b < BYTES_PER_LINE; ++b) {
        const Cell differs = cells[b] ^ ink;
        out[b] = static_cast<uint8_t>(~(differs | differs >> 8 | differs >> 16 | differs >> 24));
    }
}

void read_plane(int offset, int plane, uint8_t* out, int count) {
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<uint8_t>(target.memory->cell[offset + i] >> (8 * plane));
}

void write_plane(int offset, int plane, const uint8_t* bytes, int count, uint8_t first,
                 uint8_t last, int op) {
    const unsigned shift = 8u * static_cast<unsigned>(plane);
    for (int i = 0; i < count; ++i) {
        unsigned mask = 0xFF;
        if (i == 0) mask &= first;
        if (i == count - 1) mask &= last;
        const Cell now = target.memory->cell[offset + i];
        const auto old = static_cast<uint8_t>(now >> shift);
        uint8_t v = bytes[i];
        switch (op) {
        case 1: v = static_cast<uint8_t>(old ^ v); break;
        case 2: v = static_cast<uint8_t>(old | v); break;
        case 3: v = static_cast<uint8_t>(old & v); break;
        default: break;
        }
        const auto byte = static_cast<uint8_t>((old & ~mask) | (v & mask));
        store(offset + i, (now & ~(Cell{0xFF} << shift)) | Cell{byte} << shift);
    }
}

} // namespace vga

// The display memory services in the emulated adapter: the raster colour is a cell of whole
// planes stored under the mask, as the latches and Set/Reset would merge it. Offsets wrap
// at 16 bits; bytes beyond the visible memory are dropped.
namespace vram {

void set_raster_colour(uint8_t colour) {
    vga::target.memory->raster = colour;
}

void masked_byte(uint16_t offset, uint8_t mask) {
    if (mask && offset < SIZE) vga::put_ink(offset, mask, vga::ink_of(vga::target.memory->raster));
}

void masked_row(uint16_t offset, unsigned shift, const uint8_t* bits, int count) {
    if (count <= 0) return;
    const vga::Cell ink = vga::ink_of(vga::target.memory->raster);
    shift &= 7u;
    unsigned carry = 0; // the tail of the byte before, in the next display byte's head
    if (offset + count + 1 <= SIZE) {
        vga::Cell* cell = vga::target.memory->cell + offset;
        for (int i = 0; i < count; ++i) {
            const unsigned both = static_cast<unsigned>(bits[i]) << (8 - shift);
            const vga::Cell m = vga::spread(static_cast<uint8_t>(carry | both >> 8));
            cell[i] = (cell[i] & ~m) | (ink & m);
            carry = both & 0xFFu;
        }
        const vga::Cell m = vga::spread(static_cast<uint8_t>(carry));
        cell[count] = (cell[count] & ~m) | (ink & m);
        vga::mark_rows(offset, offset + count);
        return;
    }
    for (int i = 0; i <= count; ++i) { // partly beyond the visible memory: byte by byte
        const unsigned both = i < count ? static_cast<unsigned>(bits[i]) << (8 - shift) : 0;
        masked_byte(static_cast<uint16_t>(offset + i), static_cast<uint8_t>(carry | both >> 8));
        carry = both & 0xFFu;
    }
}

void fill_span(uint16_t offset, int rows, uint8_t first, int whole, uint8_t last) {
    if (rows <= 0 || whole < 0) return;
    const vga::Cell ink = vga::ink_of(vga::target.memory->raster);
    const int end = offset + (rows - 1) * BYTES_PER_LINE + whole + 2; // past the last byte
    if (end <= SIZE) {
        const vga::Cell first_keep = ~vga::spread(first), first_ink = ink & vga::spread(first);
        const vga::Cell last_keep = ~vga::spread(last), last_ink = ink & vga::spread(last);
        vga::Cell* row = vga::target.memory->cell + offset;
        for (int r = 0; r < rows; ++r, row += BYTES_PER_LINE) {
            row[0] = (row[0] & first_keep) | first_ink;
            std::fill_n(row + 1, whole, ink);
            row[whole + 1] = (row[whole + 1] & last_keep) | last_ink;
        }
        vga::mark_box(offset, rows, whole + 2);
        return;
    }
    for (int r = 0; r < rows; ++r) { // partly beyond the visible memory: byte by byte
        const auto at = static_cast<uint16_t>(offset + r * BYTES_PER_LINE);
        masked_byte(at, first);
        for (int i = 1; i <= whole; ++i) masked_byte(static_cast<uint16_t>(at + i), 0xFF);
        masked_byte(static_cast<uint16_t>(at + whole + 1), last);
    }
}

} // namespace vram
