// The raster primitives and the emulated display memory services they write through, held
// to the pixels and to a real controller's port-level behaviour.
#include "platform/sim/sim.h"
#include "platform/vga_memory.h"
#include "platform/vram.h"
#include "raster/controller.h"
#include "takorin/screen/box256.h"
#include "takorin/screen/raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace takorin;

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
    // Random planes in display bytes 0..count - 1, the same in the adapter and in PC.
    static void scramble(std::mt19937& random, int count, Controller& pc) {
        for (int b = 0; b < count; ++b) {
            const auto cell = static_cast<vga::Cell>(random() % 3 ? random() : 0);
            vga::adapter.cell[b] = cell;
            pc.memory[static_cast<size_t>(b)] = cell;
        }
    }
};

TEST_F(Raster, MaskedByteChangesOnlySelectedPixels) {
    fill_screen(5);
    vram::set_raster_colour(12);
    vram::masked_byte(10, 0x81); // leftmost and rightmost pixel
    EXPECT_EQ(row(0, 80, 87), (std::vector<int>{12, 5, 5, 5, 5, 5, 5, 12}));
    EXPECT_EQ(row(0, 72, 79), std::vector<int>(8, 5));
    EXPECT_EQ(row(0, 88, 95), std::vector<int>(8, 5));
}

// Every service leaves the visible memory as the controller's port sequence does, from any
// state the graphics library may have left the controller in, at the ends of the visible
// memory and across the end of the segment; and every byte it changes is marked in its row,
// or a presenter would miss it.
TEST_F(Raster, ServicesStoreWhatTheControllerWould) {
    std::mt19937 random(5);
    const auto anywhere = [&]() -> uint16_t {
        switch (random() % 3) {
        case 0: return static_cast<uint16_t>(random() % vga::PLANE_SIZE);
        case 1: return static_cast<uint16_t>(vga::PLANE_SIZE - 1 - random() % 40);
        default: return static_cast<uint16_t>(0xFFFF - random() % 40);
        }
    };
    for (int round = 0; round < 150; ++round) {
        sim::reset();
        Controller pc;
        scramble(random, vga::PLANE_SIZE, pc);
        pc.index = static_cast<uint8_t>(random() % 16);
        for (uint8_t& r : pc.reg) r = static_cast<uint8_t>(random());
        pc.latch = static_cast<vga::Cell>(random());
        const auto colour = static_cast<uint8_t>(random() % 16);
        vram::set_raster_colour(colour);
        pc.set_raster_colour(colour);
        for (int step = 0; step < 6; ++step) {
            const uint16_t offset = anywhere();
            const int count = 1 + static_cast<int>(random() % 100);
            uint8_t masks[100];
            for (uint8_t& m : masks) m = static_cast<uint8_t>(random() % 4 ? random() : 0);
            const std::vector<vga::Cell> before(vga::adapter.cell,
                                                vga::adapter.cell + vga::PLANE_SIZE);
            const uint64_t writes = vga::changes.count;
            for (int y = 0; y < vga::HEIGHT; ++y) vga::forget_span(y); // as a presenter would
            const unsigned op = random() % 4;
            switch (op) {
            case 0:
                vram::masked_byte(offset, masks[0]);
                pc.masked_byte(offset, masks[0]);
                break;
            case 1: {
                const unsigned shift = random() % 8;
                vram::masked_row(offset, shift, masks, count);
                pc.masked_row(offset, shift, masks, count);
                break;
            }
            case 2: { // from one byte to taller and wider than the screen
                const int rows = 1 + static_cast<int>(random() % 3 ? random() % 4 : random() % 500);
                const int whole = static_cast<int>(random() % 3 ? random() % 90 : 0);
                vram::fill_span(offset, rows, masks[0], whole, masks[1]);
                pc.fill_span(offset, rows, masks[0], whole, masks[1]);
                break;
            }
            default: {
                const auto next = static_cast<uint8_t>(random() % 16);
                vram::set_raster_colour(next);
                pc.set_raster_colour(next);
            }
            }
            ASSERT_TRUE(pc.shows_as_adapter())
                << "round " << round << ", step " << step << ": call " << op << " at " << offset
                << ", " << count << " bytes";
            // Each byte that changed lies in a row marked since and within the bytes marked
            // there: a presenter compares only those.
            for (int at = 0; at < vga::PLANE_SIZE; ++at) {
                if (before[static_cast<size_t>(at)] == vga::adapter.cell[at]) continue;
                const int y = at / vga::BYTES_PER_LINE, b = at % vga::BYTES_PER_LINE;
                ASSERT_GT(vga::changes.row[y], writes)
                    << "round " << round << ", step " << step << ": call " << op << " at " << offset
                    << " changed byte " << at << " and left its row unmarked";
                ASSERT_TRUE(vga::changes.first[y] <= b && b <= vga::changes.last[y])
                    << "round " << round << ", step " << step << ": byte " << b << " of row " << y
                    << " outside the marked bytes " << int{vga::changes.first[y]} << ".."
                    << int{vga::changes.last[y]};
            }
        }
    }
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
    for (const int other : {c.y - 1, c.y + 1}) { // the rows around it stay as they were
        if (other < 0 || other >= vga::HEIGHT) continue;
        for (int x = c.bex; x <= c.endx; ++x) ASSERT_EQ(vga::get_pixel(x, other), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, Spans,
                         ::testing::Values(SpanCase{0, 0, 639}, SpanCase{5, 3, 3},
                                           SpanCase{5, 7, 8}, SpanCase{7, 8, 15},
                                           SpanCase{7, 9, 14}, SpanCase{9, 1, 22},
                                           SpanCase{11, 0, 7}, SpanCase{11, 8, 30},
                                           SpanCase{13, 3, 39}, SpanCase{478, 144, 144},
                                           SpanCase{479, 0, 0}, SpanCase{100, 632, 639}));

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

// Glyph pixels written a font byte or a row of them at a time leave display memory exactly
// as a controller's masked write of each ink pixel does, at every alignment and for rows
// longer than the batch of masks the primitive hands on at once.
TEST_F(Raster, GlyphBytesAreMaskedWritesOfEachPixel) {
    std::mt19937 random(11);
    for (int round = 0; round < 2000; ++round) {
        const int y = static_cast<int>(random() % 3), count = 1 + static_cast<int>(random() % 40);
        const int x = static_cast<int>(random() % static_cast<unsigned>(vga::WIDTH - 8 * count));
        std::vector<uint8_t> bits(static_cast<size_t>(count));
        for (uint8_t& b : bits) b = static_cast<uint8_t>(random() % 4 ? random() : 0);
        Controller pc;
        scramble(random, 3 * vga::BYTES_PER_LINE, pc);
        const auto colour = static_cast<int16_t>(random() % 16);
        pc.set_raster_colour(static_cast<uint8_t>(colour));
        for (int i = 0; i < 8 * count; ++i)
            if (bits[static_cast<size_t>(i / 8)] & (0x80 >> i % 8))
                pc.masked_byte(static_cast<uint16_t>(y * vga::BYTES_PER_LINE + (x + i) / 8),
                               static_cast<uint8_t>(0x80 >> (x + i) % 8));

        select_raster_color(colour);
        const bool whole_row = round % 2 == 0;
        if (whole_row)
            Pixcel_mono_row(static_cast<int16_t>(x), static_cast<int16_t>(y), bits.data(),
                            static_cast<int16_t>(count));
        else
            for (int i = 0; i < count; ++i)
                Pixcel_mono8(static_cast<int16_t>(x + 8 * i), static_cast<int16_t>(y),
                             bits[static_cast<size_t>(i)]);
        ASSERT_TRUE(pc.shows_as_adapter())
            << "round " << round << (whole_row ? " (row)" : " (bytes)") << ": x " << x << ", "
            << count << " bytes";
    }
}

} // namespace
