#include "platform/vga.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace vga {

Adapter adapter;
Changes changes;

void fill_run(uint16_t offset, int count) {
    if (count <= 0) return;
    adapter.latch = adapter.cell[offset + count - 1];
    fill_cells(offset, count, ink_of(adapter.reg[0]));
}

void reset() {
    std::memset(&adapter, 0, sizeof adapter);
    adapter.reg[8] = 0xFF;
    ++changes.count;
}

void clear_memory() {
    std::memset(adapter.cell, 0, sizeof adapter.cell);
    ++changes.count;
}

} // namespace vga
