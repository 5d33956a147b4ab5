// The DOS build's adapter services that its flood fill uses, over the emulated adapter: the
// colour compare of read mode 1 and the painted box. The compare is only read between its
// begin and end, as on the real controller, where other reads would see it too.
#include "dos_adapter.h"

#include "platform/vga.h"

#include <cstdlib>

namespace {
int comparing = -1; // the compared colour, or -1 outside a compare
} // namespace

bool dos_adapter_comparing() {
    return comparing >= 0;
}

namespace vga {

void compare_begin(uint8_t color) {
    if (comparing >= 0) std::abort(); // begun twice
    comparing = color & 15;
}

void compare_end() {
    if (comparing < 0) std::abort();
    comparing = -1;
}

void compare_row(int y, uint8_t* out) {
    if (comparing < 0 || y < 0 || y >= HEIGHT) std::abort();
    for (int b = 0; b < BYTES_PER_LINE; ++b) {
        unsigned bits = 0;
        for (int p = 0; p < 8; ++p)
            bits = bits << 1 | (get_pixel(b * 8 + p, y) == comparing ? 1u : 0u);
        out[b] = static_cast<uint8_t>(bits);
    }
}

void paint_box(int top, int bottom, int l, int r, uint8_t color) {
    if (top < 0 || bottom >= HEIGHT || top > bottom || l < 0 || r >= WIDTH || l > r) std::abort();
    for (int y = top; y <= bottom; ++y)
        for (int x = l; x <= r; ++x) set_pixel(x, y, color);
}

} // namespace vga
