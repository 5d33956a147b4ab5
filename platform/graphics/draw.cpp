// Pixels, lines and rectangles.
#include "platform/graphics/state.h"
#include "platform/vga.h"

#include <algorithm>
#include <cstdlib>

namespace gfx {

void plot(int x, int y, int color) {
    if (x < 0 || y < 0 || x >= vga::WIDTH || y >= vga::HEIGHT) return;
    vga::set_pixel(x, y, static_cast<uint8_t>(color & 15));
}

// Every plot replaces a pixel's colour, so the pixels a line walks through one display byte
// are painted together, as one mask; a level line is one span and an upright one a column
// of a pixel a row, without the walk (the screens draw many, a wipe 480 level ones across the
// screen).
void thin_line(int x1, int y1, int x2, int y2, int color) {
    const auto ink = static_cast<uint8_t>(color & 15);
    if (y1 == y2) {
        int l = x1 < x2 ? x1 : x2, r = x1 < x2 ? x2 : x1;
        if (y1 < 0 || y1 >= vga::HEIGHT || r < 0 || l >= vga::WIDTH) return;
        vga::paint_span(y1, l < 0 ? 0 : l, r >= vga::WIDTH ? vga::WIDTH - 1 : r, ink);
        return;
    }
    if (x1 == x2) { // upright: the same pixel of one display byte in each row
        if (x1 < 0 || x1 >= vga::WIDTH) return;
        const int top = std::max(std::min(y1, y2), 0),
                  bottom = std::min(std::max(y1, y2), vga::HEIGHT - 1);
        if (top <= bottom) vga::paint_column(x1, top, bottom, ink);
        return;
    }
    int offset = 0;
    unsigned mask = 0;
    walk_line(x1, y1, x2, y2, [&](int x, int y) {
        if (x < 0 || y < 0 || x >= vga::WIDTH || y >= vga::HEIGHT) return;
        const int at = y * vga::BYTES_PER_LINE + x / 8;
        if (at != offset && mask) {
            vga::paint_bits(offset, static_cast<uint8_t>(mask), ink);
            mask = 0;
        }
        offset = at;
        mask |= 0x80u >> (x % 8);
    });
    if (mask) vga::paint_bits(offset, static_cast<uint8_t>(mask), ink);
}

} // namespace gfx

using gfx::graphics;

void putpixel(int x, int y, int color) {
    gfx::plot(x, y, color);
}

unsigned getpixel(int x, int y) {
    return vga::get_pixel(x, y);
}

// A thick line is three thin ones side by side: stacked for a flat line, beside each other
// for a steep one.
void line(int x1, int y1, int x2, int y2) {
    if (graphics.thickness != THICK_WIDTH) {
        gfx::thin_line(x1, y1, x2, y2, graphics.color);
        return;
    }
    const bool flat = std::abs(x2 - x1) >= std::abs(y2 - y1);
    for (int d = -1; d <= 1; ++d) {
        if (flat)
            gfx::thin_line(x1, y1 + d, x2, y2 + d, graphics.color);
        else
            gfx::thin_line(x1 + d, y1, x2 + d, y2, graphics.color);
    }
}

void rectangle(int left, int top, int right, int bottom) {
    const int c = graphics.color;
    if (graphics.thickness != THICK_WIDTH) {
        gfx::thin_line(left, top, right, top, c);
        gfx::thin_line(right, top, right, bottom, c);
        gfx::thin_line(right, bottom, left, bottom, c);
        gfx::thin_line(left, bottom, left, top, c);
        return;
    }
    // Thick: bands of three pixels centred on the outline, with square corners.
    const int l = left < right ? left : right, r = left < right ? right : left;
    const int t = top < bottom ? top : bottom, b = top < bottom ? bottom : top;
    for (int d = -1; d <= 1; ++d) {
        gfx::thin_line(l - 1, t + d, r + 1, t + d, c);
        gfx::thin_line(l - 1, b + d, r + 1, b + d, c);
        gfx::thin_line(l + d, t - 1, l + d, b + 1, c);
        gfx::thin_line(r + d, t - 1, r + d, b + 1, c);
    }
}
