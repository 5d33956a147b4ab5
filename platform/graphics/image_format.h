// The library's image format (getimage, putimage, imagesize): a header of two 16-bit words
// (width - 1, height - 1), then for each row the four colour planes of ceil(width / 8)
// bytes each, the leftmost pixel of the image in the top bit of each row's first byte.
#pragma once
#include <cstdint>
#include <utility>

namespace image_format {

struct Box {
    int left, top, width, height;
};

// The box of two corners in either order, both included.
inline Box box_of(int left, int top, int right, int bottom) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    return {left, top, right - left + 1, bottom - top + 1};
}

inline int row_bytes(int width) {
    return (width + 7) / 8;
}

inline long bytes_of(const Box& b) {
    return 4 + static_cast<long>(b.height) * 4 * row_bytes(b.width);
}

// imagesize: 0xFFFF when the image would not fit a 16-bit count (no such image can be saved).
inline unsigned size_of(int left, int top, int right, int bottom) {
    const long bytes = bytes_of(box_of(left, top, right, bottom));
    return bytes > 0xFFFF ? 0xFFFFu : static_cast<unsigned>(bytes);
}

inline void write_header(uint8_t* out, const Box& b) {
    const auto w = static_cast<uint16_t>(b.width - 1), h = static_cast<uint16_t>(b.height - 1);
    out[0] = static_cast<uint8_t>(w & 0xFF);
    out[1] = static_cast<uint8_t>(w >> 8);
    out[2] = static_cast<uint8_t>(h & 0xFF);
    out[3] = static_cast<uint8_t>(h >> 8);
}

inline void read_header(const uint8_t* in, int& width, int& height) {
    width = (in[0] | in[1] << 8) + 1;
    height = (in[2] | in[3] << 8) + 1;
}

} // namespace image_format
