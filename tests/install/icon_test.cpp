// The desktop icons drawn from the logo: the tile at whole scales with crisp pixels on a
// transparent ground, and the small one reduced without losing its lines.
#include "platform/sim/png.h"
#include "support/runner.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Icon {
    sim::Screen pixels;
    int size = 0;
    uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y * size + x)]; }
};

Icon load(int size) {
    Icon icon;
    const std::string path = std::string(TAKORIN_BUILD) + "/icons/" + std::to_string(size) + "x" +
                             std::to_string(size) + "/apps/takorin.png";
    int w = 0, h = 0;
    EXPECT_TRUE(sim::read_png(path, icon.pixels, w, h)) << path;
    EXPECT_EQ(w, size);
    EXPECT_EQ(h, size);
    icon.size = w;
    // Colour 1 (the ground) is transparent, colour 0 (the tile's shadow) opaque.
    EXPECT_NE(test_temp::read_file(path).find(std::string("\0\0\0\2tRNS\xFF\0", 10)),
              std::string::npos);
    return icon;
}

TEST(Icons, TheLogoTileAtWholeScalesOnATransparentGround) {
    const Icon large = load(256), medium = load(128);
    ASSERT_EQ(large.size * medium.size, 256 * 128);
    // 128: the 101-pixel tile once, from (13, 13); 256: twice as large, from (27, 27).
    for (int y = 0; y < 101; ++y)
        for (int x = 0; x < 101; ++x) {
            const uint8_t c = medium.at(13 + x, 13 + y);
            ASSERT_NE(c, 1) << x << "," << y;
            for (int d = 0; d < 4; ++d)
                ASSERT_EQ(large.at(27 + 2 * x + d % 2, 27 + 2 * y + d / 2), c) << x << "," << y;
        }
    for (const Icon* icon : {&large, &medium}) {
        const int margin = icon == &large ? 27 : 13;
        for (int i = 0; i < icon->size; ++i) {
            EXPECT_EQ(icon->at(i, margin - 1), 1);
            EXPECT_EQ(icon->at(margin - 1, i), 1);
        }
    }
    EXPECT_EQ(medium.at(13 + 40, 13 + 30), 5);  // the magenta triangle
    EXPECT_EQ(medium.at(13 + 50, 13 + 55), 14); // the yellow stroke
    EXPECT_EQ(medium.at(13 + 50, 13 + 3), 15);  // the white bevel
    EXPECT_EQ(medium.at(13 + 1, 13 + 5), 0);    // its black shadow side
}

TEST(Icons, TheSmallIconKeepsTheLogosLines) {
    const Icon small = load(48);
    int colours[16] = {};
    for (uint8_t c : small.pixels) ++colours[c];
    EXPECT_EQ(colours[1], 0); // the tile fills it
    for (int c : {0, 5, 7, 8, 14, 15}) EXPECT_GT(colours[c], 0) << c;
    // The one-pixel stroke under the letters, tile x 50 from y 40 to 62, is still a line.
    for (int y = 20; y < 29; ++y) EXPECT_EQ(small.at(24, y), 14) << y;
}

} // namespace
