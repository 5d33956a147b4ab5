#include "takorin/screen/vga.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/vga.h"

const int16_t digit[8] = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};

namespace {

uint8_t bits_from(int first, int last) { // pixels first..last (0..7) of one byte
    return static_cast<uint8_t>((0xFF >> first) & (0xFF << (7 - last)));
}

} // namespace

// One masked write: the mask to the data port (Bit Mask is selected), a read to load the
// latches, a write that puts the raster colour into the masked pixels.
void masked_write(uint16_t offset, uint8_t mask) {
    outportb(vga::GC_DATA, mask);
    (void)vga::read_byte(offset);
    vga::write_byte(offset, 0);
}

void select_raster_color(int16_t color) {
    outportb(vga::GC_INDEX, 1);
    outportb(vga::GC_DATA, 0x0F);
    outportb(vga::GC_INDEX, 0);
    outportb(vga::GC_DATA, static_cast<uint8_t>(color));
    outportb(vga::GC_INDEX, 8);
}

void vgaset() {
    if (registerfarbgidriver(EGAVGA_driver_far) < 0) pc_exit(1);
    if (registerfarbgifont(triplex_font_far) < 0) pc_exit(1);
    if (registerfarbgifont(small_font_far) < 0) pc_exit(1);
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    outportb(vga::GC_INDEX, 1);
    outportb(vga::GC_DATA, 0x0F);
}

void Pixcel_mono(int16_t x, int16_t y) {
    masked_write(static_cast<uint16_t>(y * vga::BYTES_PER_LINE + x / 8),
                 static_cast<uint8_t>(digit[x % 8]));
}

void linex_mono(int16_t y, int16_t bex, int16_t endx) {
    if (bex > endx) return;
    uint16_t offset = static_cast<uint16_t>(y * vga::BYTES_PER_LINE + bex / 8);
    const int last_byte = endx / 8;
    int byte = bex / 8;
    if (bex % 8 != 0 || byte == last_byte) {
        const int last = byte == last_byte ? endx % 8 : 7;
        masked_write(offset++, bits_from(bex % 8, last));
        if (byte == last_byte) return;
        ++byte;
    }
    // The whole bytes: in one run when the controller is set as the raster colour leaves it.
    const int whole = last_byte - byte;
    if (whole > 0 && vga::adapter.index == 8 && vga::adapter.reg[1] == 0x0F &&
        offset + whole <= vga::PLANE_SIZE) {
        outportb(vga::GC_DATA, 0xFF);
        vga::fill_run(offset, whole);
        offset = static_cast<uint16_t>(offset + whole);
    } else {
        for (; byte < last_byte; ++byte) masked_write(offset++, 0xFF);
    }
    masked_write(offset, bits_from(0, endx % 8));
}

void linex_color(int16_t y, int16_t bex, int16_t endx, int16_t color) {
    select_raster_color(color);
    linex_mono(y, bex, endx);
}

int16_t boxfill(int16_t be_x, int16_t be_y, int16_t end_x, int16_t end_y, int16_t color) {
    select_raster_color(color);
    for (int16_t row = be_y; row <= end_y; ++row) linex_mono(row, be_x, end_x);
    return 0;
}
