#include "takorin/screen/box256.h"

#include "platform/vram.h"
#include "takorin/screen/raster.h"

namespace takorin {

const int16_t digit1[8] = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};

namespace {

// The odd-parity pixels (x + y odd) among pixels first..last of the byte at column byte*8.
uint8_t odd_bits(int y, int byte, int first, int last) {
    uint8_t mask = 0;
    for (int b = first; b <= last; ++b)
        if ((byte * 8 + b + y) % 2 != 0) mask = static_cast<uint8_t>(mask | digit1[b]);
    return mask;
}

} // namespace

void linex_256(int16_t y, int16_t bex, int16_t endx, int16_t color1, int16_t color2) {
    if (bex > endx) return;
    linex_color(y, bex, endx, color1);
    select_raster_color(color2);
    const int first_byte = bex / 8, last_byte = endx / 8;
    const auto offset = static_cast<uint16_t>(y * vram::BYTES_PER_LINE + first_byte);
    const uint8_t whole = y % 2 != 0 ? 0xAA : 0x55; // odd rows: even x; even rows: odd x
    // The row's masks, a line's worth at a time.
    uint8_t masks[vram::BYTES_PER_LINE];
    int done = 0, n = 0;
    for (int byte = first_byte; byte <= last_byte; ++byte) {
        const int first = byte == first_byte ? bex % 8 : 0;
        const int last = byte == last_byte ? endx % 8 : 7;
        masks[n++] = (first == 0 && last == 7) ? whole : odd_bits(y, byte, first, last);
        if (n == vram::BYTES_PER_LINE || byte == last_byte) {
            vram::masked_row(static_cast<uint16_t>(offset + done), 0, masks, n);
            done += n;
            n = 0;
        }
    }
}

void box256(int16_t x, int16_t y, int16_t endx, int16_t endy, int16_t color1, int16_t color2) {
    for (int16_t row = y; row <= endy; ++row)
        linex_256(row, x, static_cast<int16_t>(endx - 1), color1, color2);
}

} // namespace takorin
