/*
 * Turns pixel coordinates into byte offsets and bit masks for the display-memory routines. Solid
 * lines and boxes share span_rows; font bytes go through Pixcel_mono_row. The raster colour is
 * shared state that linex_color and boxfill leave changed, so a caller setting pixels after them
 * must select its own again.
 */
#include "takorin/screen/raster.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/vram.h"

namespace takorin {

const int16_t digit[8] = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};

namespace {

// For pixels 2..5, 0x3F & 0x3FC gives 0x3C.
uint8_t bits_from(int first, int last) { // pixels first..last (0..7) of one byte
    return static_cast<uint8_t>((0xFF >> first) & (0xFF << (7 - last)));
}

uint16_t offset_of(int x, int y) {
    return static_cast<uint16_t>(y * vram::BYTES_PER_LINE + x / 8);
}

// Pixels bex..endx of rows top..bottom: a first byte, the whole bytes, a last byte, each
// display byte written once.
void span_rows(int16_t top, int16_t bottom, int16_t bex, int16_t endx) {
    if (bex > endx || top > bottom) return;
    const int first = bex / 8, last = endx / 8;
    const uint16_t offset = offset_of(bex, top);
    const int rows = bottom - top + 1;
    // A span within one byte has both ends cut by a single mask. Pixels 3..20 instead give mask
    // 0x1F, one whole byte and mask 0xF8.
    if (first == last)
        vram::fill_span(offset, rows, bits_from(bex % 8, endx % 8), 0, 0);
    else
        vram::fill_span(offset, rows, bits_from(bex % 8, 7), last - first - 1,
                        bits_from(0, endx % 8));
}

} // namespace

void vgaset() {
    // The driver and fonts must be registered before initgraph, which can then use the linked
    // copies. With DETECT it also chooses the mode itself.
    if (registerfarbgidriver(EGAVGA_driver_far) < 0) pc_exit(1);
    if (registerfarbgifont(triplex_font_far) < 0) pc_exit(1);
    if (registerfarbgifont(small_font_far) < 0) pc_exit(1);
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
}

void select_raster_color(int16_t color) {
    vram::set_raster_colour(static_cast<uint8_t>(color));
}

void Pixcel_mono(int16_t x, int16_t y) {
    vram::masked_byte(offset_of(x, y), static_cast<uint8_t>(digit[x % 8]));
}

void Pixcel_mono8(int16_t x, int16_t y, uint8_t bits) {
    Pixcel_mono_row(x, y, &bits, 1);
}

void Pixcel_mono_row(int16_t x, int16_t y, const uint8_t* bits, int16_t count) {
    // For x = 13 this is byte 1 of the row with a shift of 5.
    vram::masked_row(offset_of(x, y), static_cast<unsigned>(x % 8), bits, count);
}

void linex_mono(int16_t y, int16_t bex, int16_t endx) {
    span_rows(y, y, bex, endx);
}

void linex_color(int16_t y, int16_t bex, int16_t endx, int16_t color) {
    select_raster_color(color);
    linex_mono(y, bex, endx);
}

int16_t boxfill(int16_t be_x, int16_t be_y, int16_t end_x, int16_t end_y, int16_t color) {
    select_raster_color(color);
    span_rows(be_y, end_y, be_x, end_x);
    return 0;
}

} // namespace takorin
