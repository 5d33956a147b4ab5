#include "platform/vga.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace vga {

Adapter adapter;
Changes changes;

namespace {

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

void fill_run(uint16_t offset, int count) {
    if (count <= 0) return;
    adapter.latch = adapter.cell[offset + count - 1];
    fill_cells(offset, count, ink_of(adapter.reg[0]));
}

void reset() {
    std::memset(&adapter, 0, sizeof adapter);
    adapter.reg[8] = 0xFF;
    mark_all_changed();
}

void clear_memory() {
    std::memset(adapter.cell, 0, sizeof adapter.cell);
    mark_all_changed();
}

} // namespace vga
