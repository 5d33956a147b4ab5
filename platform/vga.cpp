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
    bool changed[BYTES_PER_LINE * 2] = {};
    while (count > 0) {
        const int n = std::min(count, static_cast<int>(sizeof changed));
        for (int p = 0; p < 4; ++p) {
            uint8_t* run = adapter.plane[p] + offset;
            const uint8_t value = (adapter.reg[0] >> p) & 1 ? 0xFF : 0x00;
            adapter.latch[p] = run[n - 1];
            for (int i = 0; i < n; ++i) {
                changed[i] |= run[i] != value;
                run[i] = value;
            }
        }
        for (int i = 0; i < n; ++i)
            if (changed[i]) {
                mark_changed(offset + i);
                changed[i] = false;
            }
        offset = static_cast<uint16_t>(offset + n);
        count -= n;
    }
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

} // namespace vga
