// The raster primitives against the emulated graphics controller.
#include "platform/sim/sim.h"
#include "platform/vga.h"
#include "takorin/screen/box256.h"
#include "takorin/screen/vga.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

class Raster : public ::testing::Test {
  protected:
    void SetUp() override { sim::reset(); }
    static void fill_screen(uint8_t color) {
        for (int y = 0; y < vga::HEIGHT; ++y)
            for (int x = 0; x < vga::WIDTH; ++x) vga::set_pixel(x, y, color);
    }
    // Colours of pixels x0..x1 of row y.
    static std::vector<int> row(int y, int x0, int x1) {
        std::vector<int> v;
        for (int x = x0; x <= x1; ++x) v.push_back(vga::get_pixel(x, y));
        return v;
    }
};

TEST_F(Raster, MaskedWriteChangesOnlySelectedPixels) {
    fill_screen(5);
    select_raster_color(12);
    outportb(vga::GC_DATA, 0x81); // Bit Mask stays selected: leftmost and rightmost pixel
    (void)vga::read_byte(10);
    vga::write_byte(10, 0);
    EXPECT_EQ(row(0, 80, 87), (std::vector<int>{12, 5, 5, 5, 5, 5, 5, 12}));
    EXPECT_EQ(vga::adapter.index, 8);
}

TEST_F(Raster, WriteWithoutReadUsesStaleLatches) {
    // The latches come from the last read, not from the byte written: a masked write
    // without its read copies the other byte's pixels.
    vga::set_pixel(0, 0, 9);
    select_raster_color(2);
    (void)vga::read_byte(0);
    outportb(vga::GC_DATA, 0x01);
    vga::write_byte(1, 0);
    EXPECT_EQ(vga::get_pixel(8, 0), 9);
    EXPECT_EQ(vga::get_pixel(15, 0), 2);
}

struct SpanCase {
    int16_t y, bex, endx;
};

class Spans : public Raster, public ::testing::WithParamInterface<SpanCase> {};

TEST_P(Spans, PaintExactlyTheSpan) {
    const SpanCase c = GetParam();
    fill_screen(1);
    linex_color(c.y, c.bex, c.endx, 14);
    for (int x = 0; x < vga::WIDTH; ++x)
        ASSERT_EQ(vga::get_pixel(x, c.y), (x >= c.bex && x <= c.endx) ? 14 : 1) << "x " << x;
    EXPECT_EQ(vga::get_pixel(c.bex, c.y + 1), 1);
}

INSTANTIATE_TEST_SUITE_P(Edges, Spans,
                         ::testing::Values(SpanCase{0, 0, 639}, SpanCase{5, 3, 3},
                                           SpanCase{5, 7, 8}, SpanCase{7, 8, 15},
                                           SpanCase{7, 9, 14}, SpanCase{9, 1, 22},
                                           SpanCase{478, 144, 144}, SpanCase{100, 632, 639}));

TEST_F(Raster, BoxfillEdges) {
    fill_screen(0);
    boxfill(94, 408, 144, 419, 11);
    EXPECT_EQ(vga::get_pixel(93, 408), 0);
    EXPECT_EQ(vga::get_pixel(94, 408), 11);
    EXPECT_EQ(vga::get_pixel(144, 419), 11); // 144 starts a byte and is still painted
    EXPECT_EQ(vga::get_pixel(145, 419), 0);
    EXPECT_EQ(vga::get_pixel(144, 420), 0);
    EXPECT_EQ(vga::get_pixel(120, 407), 0);

    const sim::Screen before = sim::capture_screen();
    boxfill(10, 20, 30, 19, 4); // end above the start: nothing
    EXPECT_EQ(sim::capture_screen(), before);
}

TEST_F(Raster, Box256IsACheckerboardThatLeavesItsEndColumn) {
    fill_screen(9);
    box256(0, 0, 639, 479, 3, 7);
    EXPECT_EQ(vga::get_pixel(639, 0), 9);
    EXPECT_EQ(vga::get_pixel(639, 479), 9);
    EXPECT_EQ(vga::get_pixel(638, 479), (638 + 479) % 2 ? 7 : 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(vga::get_pixel(x, y), (x + y) % 2 ? 7 : 3);
}

TEST_F(Raster, Linex256Parity) {
    fill_screen(0);
    linex_256(0, 0, 3, 3, 7);
    linex_256(1, 0, 3, 3, 7);
    EXPECT_EQ(row(0, 0, 4), (std::vector<int>{3, 7, 3, 7, 0}));
    EXPECT_EQ(row(1, 0, 4), (std::vector<int>{7, 3, 7, 3, 0}));
    // Partial bytes at both ends keep the parity.
    linex_256(2, 5, 18, 1, 8);
    for (int x = 5; x <= 18; ++x) EXPECT_EQ(vga::get_pixel(x, 2), (x + 2) % 2 ? 8 : 1);
    EXPECT_EQ(vga::get_pixel(4, 2), 0);
    EXPECT_EQ(vga::get_pixel(19, 2), 0);
}

TEST_F(Raster, PixelUsesTheLastColourSelected) {
    fill_screen(0);
    boxfill(0, 0, 0, 0, 12);
    Pixcel_mono(321, 200);
    EXPECT_EQ(vga::get_pixel(321, 200), 12);
    EXPECT_EQ(vga::get_pixel(320, 200), 0);
    EXPECT_EQ(vga::get_pixel(322, 200), 0);
}

// A run of whole bytes is exactly as many masked writes with mask 0xFF: the same planes
// and the same latches after it.
TEST_F(Raster, FillRunIsMaskedWritesOfWholeBytes) {
    std::mt19937 random(3);
    for (int round = 0; round < 200; ++round) {
        for (int b = 0; b < 2 * vga::BYTES_PER_LINE; ++b)
            vga::adapter.cell[b] = static_cast<vga::Cell>(random() % 3 ? random() : 0);
        const auto colour = static_cast<int16_t>(random() % 16);
        const auto offset = static_cast<uint16_t>(random() % 40);
        const int count = 1 + static_cast<int>(random() % 100);
        const vga::Adapter before = vga::adapter;

        select_raster_color(colour);
        for (int i = 0; i < count; ++i) masked_write(static_cast<uint16_t>(offset + i), 0xFF);
        const vga::Adapter by_bytes = vga::adapter;

        vga::adapter = before;
        select_raster_color(colour);
        outportb(vga::GC_DATA, 0xFF);
        vga::fill_run(offset, count);
        ASSERT_EQ(std::memcmp(&vga::adapter, &by_bytes, sizeof by_bytes), 0)
            << "round " << round << ": offset " << offset << ", " << count << " bytes";
    }
}

// Glyph pixels written a font byte or a row of them at a time leave the screen, the
// latches and the registers exactly as writing each pixel through the controller does (the Bit Mask
// to the data port, a read, a write), also when the controller is not set as the raster colour
// leaves it.
TEST_F(Raster, GlyphBytesAreMaskedWritesOfEachPixel) {
    std::mt19937 random(11);
    auto through_controller = [](int x, int y) {
        const auto offset = static_cast<uint16_t>(y * vga::BYTES_PER_LINE + x / 8);
        outportb(vga::GC_DATA, static_cast<uint8_t>(0x80 >> (x % 8)));
        (void)vga::read_byte(offset);
        vga::write_byte(offset, 0);
    };
    for (int round = 0; round < 2000; ++round) {
        const int y = static_cast<int>(random() % 3), count = 1 + static_cast<int>(random() % 4);
        const int x = static_cast<int>(random() % static_cast<unsigned>(vga::WIDTH - 8 * count));
        uint8_t bits[4];
        for (uint8_t& b : bits) b = static_cast<uint8_t>(random() % 4 ? random() : 0);
        for (int b = 0; b < 3 * vga::BYTES_PER_LINE; ++b)
            vga::adapter.cell[b] = static_cast<vga::Cell>(random() % 3 ? random() : 0);
        select_raster_color(static_cast<int16_t>(random() % 16));
        if (random() % 5 == 0) outportb(vga::GC_INDEX, static_cast<uint8_t>(random() % 9));
        if (random() % 5 == 0) vga::adapter.latch = static_cast<vga::Cell>(random());
        const vga::Adapter before = vga::adapter;

        for (int i = 0; i < count; ++i)
            for (int b = 0; b < 8; ++b)
                if (bits[i] & (0x80 >> b)) through_controller(x + 8 * i + b, y);
        const vga::Adapter by_pixels = vga::adapter;
        const bool row = round % 2 == 0;
        vga::adapter = before;
        if (row)
            Pixcel_mono_row(static_cast<int16_t>(x), static_cast<int16_t>(y), bits,
                            static_cast<int16_t>(count));
        else
            for (int i = 0; i < count; ++i)
                Pixcel_mono8(static_cast<int16_t>(x + 8 * i), static_cast<int16_t>(y), bits[i]);
        ASSERT_EQ(std::memcmp(&vga::adapter, &by_pixels, sizeof by_pixels), 0)
            << "round " << round << (row ? " (row)" : " (bytes)") << ": x " << x << ", " << count
            << " bytes";
    }
}

} // namespace
