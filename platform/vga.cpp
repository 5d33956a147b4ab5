#include "platform/vga.h"

#include <cstring>

namespace vga {

Adapter adapter;

void reset() {
    std::memset(&adapter, 0, sizeof adapter);
    adapter.reg[8] = 0xFF;
    adapter.dirty = true;
}

uint8_t read_byte(uint16_t offset) {
    if (offset >= PLANE_SIZE) return 0xFF; // beyond the visible memory: nothing there
    for (int p = 0; p < 4; ++p) adapter.latch[p] = adapter.plane[p][offset];
    return adapter.latch[0];
}

void write_byte(uint16_t offset, uint8_t value) {
    if (offset >= PLANE_SIZE) return;
    const uint8_t mask = adapter.reg[8];
    const uint8_t set_reset = adapter.reg[0];
    const uint8_t enable = adapter.reg[1];
    for (int p = 0; p < 4; ++p) {
        uint8_t data = value;
        if (enable & (1u << p)) data = (set_reset & (1u << p)) ? 0xFF : 0x00;
        const uint8_t merged =
            static_cast<uint8_t>((data & mask) | (adapter.latch[p] & static_cast<uint8_t>(~mask)));
        // Only a real change needs presenting: the practice loop repaints unchanged lamps
        // on every idle step.
        if (merged != adapter.plane[p][offset]) adapter.dirty = true;
        adapter.plane[p][offset] = merged;
    }
}

uint8_t get_pixel(int x, int y) {
    if (x < 0 || y < 0 || x >= WIDTH || y >= HEIGHT) return 0;
    const int offset = y * BYTES_PER_LINE + x / 8;
    const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
    uint8_t color = 0;
    for (int p = 0; p < 4; ++p)
        if (adapter.plane[p][offset] & bit) color = static_cast<uint8_t>(color | (1u << p));
    return color;
}

void set_pixel(int x, int y, uint8_t color) {
    if (x < 0 || y < 0 || x >= WIDTH || y >= HEIGHT) return;
    const int offset = y * BYTES_PER_LINE + x / 8;
    const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
    for (int p = 0; p < 4; ++p) {
        const uint8_t before = adapter.plane[p][offset];
        const uint8_t after = (color & (1u << p)) ? static_cast<uint8_t>(before | bit)
                                                  : static_cast<uint8_t>(before & ~bit);
        if (after != before) adapter.dirty = true;
        adapter.plane[p][offset] = after;
    }
}

} // namespace vga

void outportb(uint16_t port, uint8_t value) {
    using vga::adapter;
    if (port == vga::GC_INDEX) {
        adapter.index = static_cast<uint8_t>(value & 0x0F);
    } else if (port == vga::GC_DATA) {
        if (adapter.index <= 8) adapter.reg[adapter.index] = value;
    }
}

uint8_t inportb(uint16_t port) {
    using vga::adapter;
    if (port == vga::GC_INDEX) return adapter.index;
    if (port == vga::GC_DATA) return adapter.index <= 8 ? adapter.reg[adapter.index] : 0xFF;
    return 0xFF;
}
