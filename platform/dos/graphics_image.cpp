// Image save and restore of the DOS build, in the library's format (a header of two 16-bit
// words, width - 1 and height - 1, then for each row the four colour planes of
// ceil(width / 8) bytes each, the image's leftmost pixel in the top bit of each row's first
// byte), moved a plane row at a time instead of pixel by pixel.
#include "platform/graphics/image_format.h"
#include "platform/graphics/state.h"
#include "platform/vga.h"

#include <cstdint>

namespace {

constexpr int ROW = vga::BYTES_PER_LINE;

using image_format::Box;
using image_format::box_of;
using image_format::bytes_of;

// Byte I of a row of the screen's plane seen from pixel column LEFT on; pixels off the
// screen read as 0.
uint8_t shifted(const uint8_t* plane, int left, int i) {
    const int x = left + 8 * i;
    uint8_t out = 0;
    for (int b = 0; b < 8; ++b) {
        const int px = x + b;
        if (px >= 0 && px < vga::WIDTH && (plane[px / 8] & (0x80u >> (px % 8))))
            out = static_cast<uint8_t>(out | 0x80u >> b);
    }
    return out;
}

} // namespace

unsigned imagesize(int left, int top, int right, int bottom) {
    return image_format::size_of(left, top, right, bottom);
}

void getimage(int left, int top, int right, int bottom, void* bitmap) {
    const Box b = box_of(left, top, right, bottom);
    if (!bitmap || bytes_of(b) > 0xFFFF) return;
    auto* out = static_cast<uint8_t*>(bitmap);
    image_format::write_header(out, b);
    const int row_bytes = image_format::row_bytes(b.width);
    // The bits past the width in a row's last byte stay 0.
    const uint8_t tail = static_cast<uint8_t>(0xFF00u >> (b.width % 8 ? b.width % 8 : 8));
    uint8_t* p = out + 4;
    uint8_t plane[ROW];
    for (int row = 0; row < b.height; ++row) {
        const int y = b.top + row;
        for (int pl = 0; pl < 4; ++pl, p += row_bytes) {
            if (y < 0 || y >= vga::HEIGHT) {
                for (int i = 0; i < row_bytes; ++i) p[i] = 0;
                continue;
            }
            vga::read_plane_row(y, pl, plane);
            if (b.left % 8 == 0 && b.left >= 0 && b.left + 8 * row_bytes <= vga::WIDTH) {
                for (int i = 0; i < row_bytes; ++i) p[i] = plane[b.left / 8 + i];
            } else {
                for (int i = 0; i < row_bytes; ++i) p[i] = shifted(plane, b.left, i);
            }
            p[row_bytes - 1] &= tail;
        }
    }
}

// op 0 copies; 1 XOR, 2 OR, 3 AND and 4 NOT (copy of the inverse) combine with the screen.
void putimage(int left, int top, const void* bitmap, int op) {
    if (!bitmap) return;
    const auto* in = static_cast<const uint8_t*>(bitmap);
    int width, height;
    image_format::read_header(in, width, height);
    const int row_bytes = image_format::row_bytes(width);
    const uint8_t* p = in + 4;
    for (int row = 0; row < height; ++row, p += 4 * row_bytes) {
        const int y = top + row;
        if (y < 0 || y >= vga::HEIGHT) continue;
        if (op == 0 && left % 8 == 0 && left >= 0 && left < vga::WIDTH) {
            // Whole plane rows; the image's last byte only as far as its width.
            const int room = ROW - left / 8;
            const int n = row_bytes < room ? row_bytes : room;
            const uint8_t last = n < row_bytes || width % 8 == 0
                                     ? uint8_t{0xFF}
                                     : static_cast<uint8_t>(0xFF00u >> (width % 8));
            for (int pl = 0; pl < 4; ++pl)
                vga::write_plane_row(y * ROW + left / 8, pl, p + pl * row_bytes, n, last);
            continue;
        }
        for (int col = 0; col < width; ++col) {
            const int x = left + col;
            if (x < 0 || x >= vga::WIDTH) continue;
            const uint8_t bit = static_cast<uint8_t>(0x80 >> (col % 8));
            uint8_t c = 0;
            for (int plane = 0; plane < 4; ++plane)
                if (p[plane * row_bytes + col / 8] & bit)
                    c = static_cast<uint8_t>(c | (1u << plane));
            const uint8_t old = vga::get_pixel(x, y);
            switch (op) {
            case 1: c = static_cast<uint8_t>(old ^ c); break;
            case 2: c = static_cast<uint8_t>(old | c); break;
            case 3: c = static_cast<uint8_t>(old & c); break;
            case 4: c = static_cast<uint8_t>(~c & 15); break;
            default: break;
            }
            vga::set_pixel(x, y, c);
        }
    }
}
