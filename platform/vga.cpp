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
}

// Whether any of n stamps is after `since`, in one pass that the compiler can vectorise.
bool any_after(const uint64_t* stamp, int n, uint64_t since) {
    bool after = false;
    for (int i = 0; i < n; ++i) after |= stamp[i] > since;
    return after;
}

} // namespace

bool changed_since(uint64_t since, int left, int top, int right, int bottom) {
    top = std::max(top, 0);
    bottom = std::min(bottom, HEIGHT - 1);
    const int first = std::max(left, 0) / 8, last = std::min(right, WIDTH - 1) / 8;
    if (since >= changes.count || first > last) return false;
    for (int y = top; y <= bottom; ++y)
        if (any_after(changes.byte_stamp + y * BYTES_PER_LINE + first, last - first + 1, since))
            return true;
    return false;
}

bool row_changed_since(uint64_t since, int y, int& first, int& last) {
    const uint64_t* row = changes.byte_stamp + y * BYTES_PER_LINE;
    if (!any_after(row, BYTES_PER_LINE, since)) return false;
    first = 0;
    last = BYTES_PER_LINE - 1;
    while (row[first] <= since) ++first;
    while (row[last] <= since) --last;
    return true;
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
