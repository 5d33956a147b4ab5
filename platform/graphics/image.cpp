// Image save and restore. An image is a header of two 16-bit words (width - 1,
// height - 1), then for each row the four colour planes of ceil(width / 8) bytes each,
// the leftmost pixel of the image in the top bit of each row's first byte.
#include "platform/graphics/state.h"
#include "platform/vga.h"

#include <cstdint>
#include <utility>

namespace {

struct Box {
    int left, top, width, height;
};

Box box_of(int left, int top, int right, int bottom) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    return {left, top, right - left + 1, bottom - top + 1};
}

long bytes_of(const Box& b) {
    return 4 + static_cast<long>(b.height) * 4 * ((b.width + 7) / 8);
}

} // namespace

// 0xFFFF when the image would not fit a 16-bit count (no such image can be saved).
unsigned imagesize(int left, int top, int right, int bottom) {
    const long bytes = bytes_of(box_of(left, top, right, bottom));
    return bytes > 0xFFFF ? 0xFFFFu : static_cast<unsigned>(bytes);
}

void getimage(int left, int top, int right, int bottom, void* bitmap) {
    const Box b = box_of(left, top, right, bottom);
    if (!bitmap || bytes_of(b) > 0xFFFF) return;
    auto* out = static_cast<uint8_t*>(bitmap);
    const uint16_t w = static_cast<uint16_t>(b.width - 1), h = static_cast<uint16_t>(b.height - 1);
    out[0] = static_cast<uint8_t>(w & 0xFF);
    out[1] = static_cast<uint8_t>(w >> 8);
    out[2] = static_cast<uint8_t>(h & 0xFF);
    out[3] = static_cast<uint8_t>(h >> 8);
    const int row_bytes = (b.width + 7) / 8;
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
    const int width = (in[0] | in[1] << 8) + 1, height = (in[2] | in[3] << 8) + 1;
    const int row_bytes = (width + 7) / 8;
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
