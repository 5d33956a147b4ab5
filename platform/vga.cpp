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
    uint64_t fill[4];
    for (int p = 0; p < 4; ++p) {
        fill[p] = (adapter.reg[0] >> p) & 1 ? ~uint64_t{0} : 0;
        adapter.latch[p] = adapter.plane[p][offset + count - 1];
    }
    // Eight bytes at a time; only bytes that really change are marked.
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t diff = 0;
        for (int p = 0; p < 4; ++p) {
            uint8_t* at = adapter.plane[p] + offset + i;
            uint64_t old = 0;
            std::memcpy(&old, at, sizeof old);
            diff |= old ^ fill[p];
            std::memcpy(at, &fill[p], sizeof fill[p]);
        }
        if (diff == 0) continue;
        uint8_t bytes[8];
        std::memcpy(bytes, &diff, sizeof bytes);
        for (int j = 0; j < 8; ++j)
            if (bytes[j]) mark_changed(offset + i + j);
    }
    for (; i < count; ++i) {
        bool changed = false;
        for (int p = 0; p < 4; ++p) {
            uint8_t& at = adapter.plane[p][offset + i];
            const auto value = static_cast<uint8_t>(fill[p]);
            changed |= at != value;
            at = value;
        }
        if (changed) mark_changed(offset + i);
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
