#include "takorin/screen/vga.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/vga.h"

const int16_t digit[8] = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};

namespace {

uint8_t bits_from(int first, int last) { // pixels first..last (0..7) of one byte
    return static_cast<uint8_t>((0xFF >> first) & (0xFF << (7 - last)));
}

// Planes of the byte at offset with the masked pixels in ink (per plane all ones or none),
// as a masked write does while every plane takes the Set/Reset colour; the latches stay.
void put_ink(uint16_t offset, uint8_t mask, const uint8_t ink[4]) {
    using vga::adapter;
    unsigned changed = 0;
    for (int p = 0; p < 4; ++p) {
        uint8_t& at = adapter.plane[p][offset];
        const auto after = static_cast<uint8_t>((at & ~mask) | (ink[p] & mask));
        changed |= after ^ at;
        at = after;
    }
    if (changed) vga::mark_changed(offset);
}

// The Set/Reset colour as one byte per plane.
void raster_ink(uint8_t ink[4]) {
    for (int p = 0; p < 4; ++p) ink[p] = (vga::adapter.reg[0] >> p) & 1 ? 0xFF : 0x00;
}

void put_masked(uint16_t offset, uint8_t mask) {
    uint8_t ink[4];
    raster_ink(ink);
    put_ink(offset, mask, ink);
}

// True when the controller is as the raster colour selection leaves it: the Bit Mask
// selected and every plane taking the Set/Reset colour.
bool raster_ready() {
    return vga::adapter.index == 8 && vga::adapter.reg[1] == 0x0F;
}

void planes_at(uint16_t offset, uint8_t planes[4]) {
    for (int p = 0; p < 4; ++p) planes[p] = vga::adapter.plane[p][offset];
}

// The latches and the Bit Mask as a last masked write of mask at offset leaves them, the
// byte having held before_it (one per plane) until then.
void as_last_write(uint8_t mask, const uint8_t before_it[4]) {
    for (int p = 0; p < 4; ++p) vga::adapter.latch[p] = before_it[p];
    outportb(vga::GC_DATA, mask);
}

} // namespace

// One masked write: the mask to the data port (Bit Mask is selected), a read to load the
// latches, a write that puts the raster colour into the masked pixels.
void masked_write(uint16_t offset, uint8_t mask) {
    if (raster_ready() && offset < vga::PLANE_SIZE) {
        for (int p = 0; p < 4; ++p) vga::adapter.latch[p] = vga::adapter.plane[p][offset];
        vga::adapter.reg[8] = mask;
        put_masked(offset, mask);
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
    if (bits == 0) return;
    if (!raster_ready()) { // each mask may land elsewhere: only pixel by pixel is exact
        for (int i = 0; i < 8; ++i)
            if (bits & (0x80 >> i)) Pixcel_mono(static_cast<int16_t>(x + i), y);
        return;
    }
    const int shift = x % 8;
    const auto offset = static_cast<uint16_t>(y * vga::BYTES_PER_LINE + x / 8);
    const auto head = static_cast<uint8_t>(bits >> shift);
    const auto tail = static_cast<uint8_t>(bits << (8 - shift));
    const auto last_offset = static_cast<uint16_t>(tail ? offset + 1 : offset);
    uint8_t before[4];
    planes_at(last_offset, before);
    uint8_t ink[4];
    raster_ink(ink);
    if (head) put_ink(offset, head, ink);
    if (tail) put_ink(last_offset, tail, ink);
    // The last pixel's own write would have left its mask in the Bit Mask and, in the
    // latches, the byte as it stood before that pixel alone.
    const uint8_t mask = tail ? tail : head;
    const auto last = static_cast<uint8_t>(mask & -mask);
    for (int p = 0; p < 4; ++p)
        before[p] =
            static_cast<uint8_t>((vga::adapter.plane[p][last_offset] & ~last) | (before[p] & last));
    as_last_write(last, before);
}

namespace {

// Pixels bex..endx of the on-screen rows top..bottom in the raster colour, the controller
// ready; the latches and the Bit Mask are left to the caller.
void rows_mono(int16_t top, int16_t bottom, int16_t bex, int16_t endx) {
    const int first = bex / 8, last = endx / 8;
    const uint8_t left = bits_from(bex % 8, first == last ? endx % 8 : 7);
    const uint8_t right = bits_from(0, endx % 8);
    uint8_t ink[4];
    raster_ink(ink);
    for (int y = top; y <= bottom; ++y) {
        const auto offset = static_cast<uint16_t>(y * vga::BYTES_PER_LINE + first);
        put_ink(offset, left, ink);
        if (first == last) continue;
        vga::fill_run(static_cast<uint16_t>(offset + 1), last - first - 1);
        put_ink(static_cast<uint16_t>(offset + last - first), right, ink);
    }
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
        uint8_t before[4];
        planes_at(static_cast<uint16_t>(y * vga::BYTES_PER_LINE + endx / 8), before);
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
        uint8_t before[4];
        planes_at(static_cast<uint16_t>(end_y * vga::BYTES_PER_LINE + end_x / 8), before);
        rows_mono(be_y, end_y, be_x, end_x);
        as_last_write(last_mask(be_x, end_x), before);
        return 0;
    }
    for (int16_t row = be_y; row <= end_y; ++row) linex_mono(row, be_x, end_x);
    return 0;
}
