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

namespace {

// The bytes offset + i .. offset + i + sizeof(Word) - 1 of every plane to its fill word, the
// changed bytes marked.
template <typename Word> void fill_word(uint16_t offset, int i, const uint64_t fill[4]) {
    Word diff = 0;
    for (int p = 0; p < 4; ++p) {
        uint8_t* at = adapter.plane[p] + offset + i;
        Word old = 0;
        const auto value = static_cast<Word>(fill[p]);
        std::memcpy(&old, at, sizeof old);
        diff = static_cast<Word>(diff | (old ^ value));
        std::memcpy(at, &value, sizeof value);
    }
    if (diff == 0) return;
    uint8_t bytes[sizeof(Word)];
    std::memcpy(bytes, &diff, sizeof bytes);
    for (size_t j = 0; j < sizeof(Word); ++j)
        if (bytes[j]) mark_changed(offset + i + static_cast<int>(j));
}

} // namespace

void fill_run(uint16_t offset, int count) {
    if (count <= 0) return;
    uint64_t fill[4];
    for (int p = 0; p < 4; ++p) {
        fill[p] = (adapter.reg[0] >> p) & 1 ? ~uint64_t{0} : 0;
        adapter.latch[p] = adapter.plane[p][offset + count - 1];
    }
    // Eight bytes at a time, then four, then one; only bytes that really change are marked.
    int i = 0;
    for (; i + 8 <= count; i += 8) fill_word<uint64_t>(offset, i, fill);
    if (i + 4 <= count) {
        fill_word<uint32_t>(offset, i, fill);
        i += 4;
    }
    for (; i < count; ++i) fill_word<uint8_t>(offset, i, fill);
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
