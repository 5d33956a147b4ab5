// Image save and restore, in the library's format (platform/graphics/image_format.h),
// moved a plane row at a time by the adapter (on a real VGA read through Read Map Select,
// written through the Map Mask with the Bit Mask guarding the pixels beside the image).
#include "platform/graphics/image_format.h"
#include "platform/graphics/state.h"
#include "platform/vga.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr int ROW = vga::BYTES_PER_LINE;

using image_format::Box;
using image_format::box_of;
using image_format::bytes_of;

// A plane row with a byte of nothing on either side, for images that reach past the screen.
struct PaddedRow {
    uint8_t bytes[ROW + 2];
    uint8_t* row() { return bytes + 1; }
};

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
    const bool aligned = b.left % 8 == 0 && b.left >= 0 && b.left + 8 * row_bytes <= vga::WIDTH;
    const int shift = ((b.left % 8) + 8) % 8;
    const int first = (b.left - shift) / 8; // the screen byte of the image's first pixel
    uint8_t* p = out + 4;
    PaddedRow plane{};
    for (int row = 0; row < b.height; ++row) {
        const int y = b.top + row;
        for (int pl = 0; pl < 4; ++pl, p += row_bytes) {
            if (y < 0 || y >= vga::HEIGHT) {
                std::memset(p, 0, static_cast<size_t>(row_bytes));
                continue;
            }
            if (aligned) {
                vga::read_plane(y * ROW + b.left / 8, pl, p, row_bytes);
            } else {
                vga::read_plane(y * ROW, pl, plane.row(), ROW);
                // Screen byte k and the one after it, off the screen as 0.
                auto at = [&](int k) { return k >= -1 && k <= ROW ? plane.row()[k] : uint8_t{0}; };
                for (int i = 0; i < row_bytes; ++i)
                    p[i] = static_cast<uint8_t>(at(first + i) << shift |
                                                at(first + i + 1) >> (8 - shift));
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
    // The screen columns the image covers, clipped, as screen bytes and the masks of the
    // first and last of them.
    const int from_x = left < 0 ? 0 : left;
    const int to_x = left + width - 1 >= vga::WIDTH ? vga::WIDTH - 1 : left + width - 1;
    if (from_x > to_x) return;
    const int first = from_x / 8, last = to_x / 8, count = last - first + 1;
    const auto first_mask = static_cast<uint8_t>(0xFFu >> (from_x % 8));
    const auto last_mask = static_cast<uint8_t>(0xFF00u >> (to_x % 8 + 1));
    const int shift = ((left % 8) + 8) % 8;
    const int origin = (left - shift) / 8; // the screen byte of the image's first pixel
    const uint8_t* p = in + 4;
    uint8_t bytes[ROW];
    for (int row = 0; row < height; ++row, p += 4 * row_bytes) {
        const int y = top + row;
        if (y < 0 || y >= vga::HEIGHT) continue;
        for (int pl = 0; pl < 4; ++pl) {
            const uint8_t* src = p + pl * row_bytes;
            if (!shift && op == 0) { // whole image bytes straight from the image
                vga::write_plane(y * ROW + first, pl, src + (first - origin), count, first_mask,
                                 last_mask, 0);
                continue;
            }
            // Image byte k, past its ends 0.
            auto at = [&](int k) { return k >= 0 && k < row_bytes ? src[k] : uint8_t{0}; };
            for (int i = 0; i < count; ++i) {
                const int k = first + i - origin; // the image byte starting at this screen byte
                uint8_t v =
                    shift ? static_cast<uint8_t>(at(k - 1) << (8 - shift) | at(k) >> shift) : at(k);
                if (op == 4) v = static_cast<uint8_t>(~v);
                bytes[i] = v;
            }
            vga::write_plane(y * ROW + first, pl, bytes, count, first_mask, last_mask,
                             op == 4 ? 0 : op);
        }
    }
}
