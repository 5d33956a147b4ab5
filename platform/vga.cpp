#include "platform/vga.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace vga {

Adapter adapter;
Changes changes;

namespace {

void mark_changed(int offset) {
    const uint64_t stamp = ++changes.count;
    changes.byte_stamp[offset] = stamp;
    changes.row_stamp[offset / BYTES_PER_LINE] = stamp;
    adapter.dirty = true;
}

void mark_all_changed() {
    const uint64_t stamp = ++changes.count;
    std::fill(std::begin(changes.byte_stamp), std::end(changes.byte_stamp), stamp);
    std::fill(std::begin(changes.row_stamp), std::end(changes.row_stamp), stamp);
    adapter.dirty = true;
}

} // namespace

bool changed_since(uint64_t since, int left, int top, int right, int bottom) {
    top = std::max(top, 0);
    bottom = std::min(bottom, HEIGHT - 1);
    const int first = std::max(left, 0) / 8, last = std::min(right, WIDTH - 1) / 8;
    for (int y = top; y <= bottom; ++y) {
        if (changes.row_stamp[y] <= since) continue;
        const uint64_t* row = changes.byte_stamp + y * BYTES_PER_LINE;
        for (int b = first; b <= last; ++b)
            if (row[b] > since) return true;
    }
    return false;
}

void reset() {
    std::memset(&adapter, 0, sizeof adapter);
    adapter.reg[8] = 0xFF;
    mark_all_changed();
}

void clear_memory() {
    std::memset(adapter.plane, 0, sizeof adapter.plane);
    mark_all_changed();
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
    bool changed = false;
    for (int p = 0; p < 4; ++p) {
        const uint8_t before = adapter.plane[p][offset];
        const uint8_t after = (color & (1u << p)) ? static_cast<uint8_t>(before | bit)
                                                  : static_cast<uint8_t>(before & ~bit);
        changed |= after != before;
        adapter.plane[p][offset] = after;
    }
    if (changed) mark_changed(offset);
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
