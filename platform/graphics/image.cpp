// Image save and restore. An image is a header of two 16-bit words (width - 1,
// height - 1), then for each row the four colour planes of ceil(width / 8) bytes each,
// the leftmost pixel of the image in the top bit of each row's first byte.
#include "platform/graphics/image_format.h"
#include "platform/graphics/state.h"
#include "platform/vga.h"

#include <cstdint>

namespace {

using image_format::Box;
using image_format::box_of;
using image_format::bytes_of;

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
    uint8_t* p = out + 4;
    for (int row = 0; row < b.height; ++row, p += 4 * row_bytes) {
        for (int i = 0; i < 4 * row_bytes; ++i) p[i] = 0;
        for (int col = 0; col < b.width; ++col) {
            const uint8_t c = vga::get_pixel(b.left + col, b.top + row);
            const uint8_t bit = static_cast<uint8_t>(0x80 >> (col % 8));
            for (int plane = 0; plane < 4; ++plane)
                if (c & (1u << plane)) p[plane * row_bytes + col / 8] |= bit;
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
