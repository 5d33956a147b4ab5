#include "takorin/screen/vga.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/vga.h"

const int16_t digit[8] = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};

namespace {

uint8_t bits_from(int first, int last) { // pixels first..last (0..7) of one byte
    return static_cast<uint8_t>((0xFF >> first) & (0xFF << (7 - last)));
}

// The Set/Reset colour as a cell of whole planes.
vga::Cell raster_ink() {
    return vga::ink_of(vga::adapter.reg[0]);
}

// True when the controller is as the raster colour selection leaves it: the Bit Mask
// selected and every plane taking the Set/Reset colour.
bool raster_ready() {
    return vga::adapter.index == 8 && vga::adapter.reg[1] == 0x0F;
}

// The latches and the Bit Mask as a last masked write of mask leaves them, the byte having
// held before_it until then.
void as_last_write(uint8_t mask, vga::Cell before_it) {
    vga::adapter.latch = before_it;
    vga::adapter.reg[8] = mask;
}

} // namespace

// One masked write: the mask to the data port (Bit Mask is selected), a read to load the
// latches, a write that puts the raster colour into the masked pixels.
void masked_write(uint16_t offset, uint8_t mask) {
    if (raster_ready() && offset < vga::PLANE_SIZE) {
        as_last_write(mask, vga::adapter.cell[offset]);
        vga::put_ink(offset, mask, raster_ink());
        return;
    }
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

void Pixcel_mono8(int16_t x, int16_t y, uint8_t bits) {
    Pixcel_mono_row(x, y, &bits, 1);
}

void Pixcel_mono_row(int16_t x, int16_t y, const uint8_t* bits, int16_t count) {
    if (!raster_ready()) { // each mask may land elsewhere: only pixel by pixel is exact
        for (int i = 0; i < 8 * count; ++i)
            if (bits[i / 8] & (0x80 >> i % 8)) Pixcel_mono(static_cast<int16_t>(x + i), y);
        return;
    }
    const unsigned ux = static_cast<uint16_t>(x), shift = ux % 8;
    const int offset = static_cast<uint16_t>(y) * vga::BYTES_PER_LINE + static_cast<int>(ux / 8);
    const vga::Cell ink = raster_ink();
    // Each display byte takes the tail of one font byte and the head of the next at once.
    unsigned carry = 0, last_mask = 0;
    int last = 0;
    vga::Cell last_before = 0;
    auto paint = [&](int i, unsigned mask) {
        last = i;
        last_mask = mask;
        last_before = vga::adapter.cell[offset + i];
        vga::put_ink(offset + i, static_cast<uint8_t>(mask), ink);
    };
    for (int i = 0; i < count; ++i) {
        const unsigned both = static_cast<unsigned>(bits[i]) << (8 - shift);
        const unsigned mask = carry | both >> 8;
        carry = both & 0xFFu;
        if (mask) paint(i, mask);
    }
    if (carry) paint(count, carry);
    if (last_mask == 0) return;
    // The last pixel's own write would have left its mask in the Bit Mask and, in the
    // latches, the byte as it stood before that pixel alone.
    const auto lowest = static_cast<uint8_t>(last_mask & -last_mask);
    const vga::Cell m = vga::spread(lowest);
    as_last_write(lowest, (vga::adapter.cell[offset + last] & ~m) | (last_before & m));
}

namespace {

// Pixels bex..endx of the on-screen rows top..bottom in the raster colour, the controller
// ready; the latches and the Bit Mask are left to the caller.
void rows_mono(int16_t top, int16_t bottom, int16_t bex, int16_t endx) {
    const int first = bex / 8, last = endx / 8;
    const uint8_t left = bits_from(bex % 8, first == last ? endx % 8 : 7);
    const uint8_t right = bits_from(0, endx % 8);
    vga::fill_rows(top, bottom, first, last, left, right, raster_ink());
}

// The mask of the last masked write of a span bex..endx.
uint8_t last_mask(int16_t bex, int16_t endx) {
    return bits_from(bex / 8 == endx / 8 ? bex % 8 : 0, endx % 8);
}

bool on_screen(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    return left >= 0 && top >= 0 && right < vga::WIDTH && bottom < vga::HEIGHT;
}

} // namespace

void linex_mono(int16_t y, int16_t bex, int16_t endx) {
    if (bex > endx) return;
    if (raster_ready() && on_screen(bex, y, endx, y)) {
        const vga::Cell before = vga::adapter.cell[y * vga::BYTES_PER_LINE + endx / 8];
        rows_mono(y, y, bex, endx);
        as_last_write(last_mask(bex, endx), before);
        return;
    }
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
    if (whole > 0 && raster_ready() && offset + whole <= vga::PLANE_SIZE) {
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
    if (be_y <= end_y && be_x <= end_x && on_screen(be_x, be_y, end_x, end_y)) {
        // Row by row as linex_mono would, the controller put as the last row leaves it.
        const vga::Cell before = vga::adapter.cell[end_y * vga::BYTES_PER_LINE + end_x / 8];
        rows_mono(be_y, end_y, be_x, end_x);
        as_last_write(last_mask(be_x, end_x), before);
        return 0;
    }
    for (int16_t row = be_y; row <= end_y; ++row) linex_mono(row, be_x, end_x);
    return 0;
}
