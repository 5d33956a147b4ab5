// Image save and restore: the 16-bit size, round trips at aligned and unaligned places,
// the puts that combine with the screen, and boxes partly off the screen.
#include "ink.h"

#include <vector>

namespace {

// Gives colours 0 to 15. The x / 5 term breaks the repeat that x * 7 alone would have every 16
// columns, so an image shifted by whole bytes does not match by chance.
uint8_t pattern(int x, int y) {
    return static_cast<uint8_t>((x * 7 + y * 3 + x / 5) % 16);
}

void paint_pattern() {
    for (int y = 0; y < vga::HEIGHT; ++y)
        for (int x = 0; x < vga::WIDTH; ++x) vga::set_pixel(x, y, pattern(x, y));
}

// The size is 4 header bytes plus rows times 4 planes times the row's bytes, rounded up to whole
// bytes. For 640 by 160 that is 4 + 160 * 4 * 80 = 51204; 261 pixels need 33 bytes.
TEST(Image, SizeIsHeaderAndFourPlanesPerRow) {
    EXPECT_EQ(imagesize(0, 0, 639, 159), 51204u);
    EXPECT_EQ(imagesize(0, 160, 639, 319), 51204u);
    EXPECT_EQ(imagesize(5, 5, 5, 5), 8u);
    EXPECT_EQ(imagesize(3, 0, 11, 1), 4u + 2 * 4 * 2); // 9 pixels need 2 bytes a plane
    EXPECT_EQ(imagesize(190, 223, 450, 293), 4u + 71 * 4 * 33);
}

TEST_F(GraphicsTest, ImageHeaderHoldsWidthAndHeightLessOne) {
    std::vector<uint8_t> image(imagesize(10, 20, 109, 29));
    getimage(10, 20, 109, 29, image.data());
    // Each value is stored low byte first: 109 - 10 = 99 and 29 - 20 = 9.
    EXPECT_EQ(image[0] | image[1] << 8, 99);
    EXPECT_EQ(image[2] | image[3] << 8, 9);
}

struct TripCase {
    int left, top, right, bottom; // saved rectangle
    int to_x, to_y;               // where it is put back
};

class RoundTrip : public GraphicsTest, public ::testing::WithParamInterface<TripCase> {};

TEST_P(RoundTrip, PutsBackEveryPixelAndNothingElse) {
    const TripCase& c = GetParam();
    paint_pattern();
    std::vector<uint8_t> image(imagesize(c.left, c.top, c.right, c.bottom));
    getimage(c.left, c.top, c.right, c.bottom, image.data());
    // Clearing the screen here means that whatever is found afterwards came from putimage, and
    // that all pixels outside the target must be 0.
    vga::reset();
    putimage(c.to_x, c.to_y, image.data(), COPY_PUT);
    const int w = c.right - c.left + 1, h = c.bottom - c.top + 1;
    for (int y = 0; y < vga::HEIGHT; ++y)
        for (int x = 0; x < vga::WIDTH; ++x) {
            const bool inside = x >= c.to_x && x < c.to_x + w && y >= c.to_y && y < c.to_y + h;
            // Maps a screen pixel back to the place it was saved from: with 13, 7 put at 203, 100,
            // pixel (203, 100) must show pattern(13, 7).
            const uint8_t want = inside ? pattern(x - c.to_x + c.left, y - c.to_y + c.top) : 0;
            ASSERT_EQ(vga::get_pixel(x, y), want) << "(" << x << "," << y << ")";
        }
}

// The moved cases change the position within a byte: x 13 is bit 5 and 203 is bit 3, while 16
// starts a byte and 21 does not.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, RoundTrip,
    ::testing::Values(TripCase{0, 0, 639, 159, 0, 0}, TripCase{0, 320, 639, 479, 0, 320},
                      TripCase{80, 40, 239, 79, 80, 40}, TripCase{190, 223, 450, 293, 190, 223},
                      TripCase{13, 7, 50, 29, 13, 7}, TripCase{13, 7, 50, 29, 203, 100},
                      TripCase{16, 16, 31, 31, 21, 300}, TripCase{100, 100, 100, 100, 0, 0}));

TEST_F(GraphicsTest, PutImageClipsAtTheScreenEdge) {
    paint_pattern();
    std::vector<uint8_t> image(imagesize(0, 0, 39, 39));
    getimage(0, 0, 39, 39, image.data());
    vga::reset();
    // Only the first 20 columns and rows of the 40 fit, so the corner pixel shows the image's (19,
    // 19), which is colour 1 and thus distinct from the cleared screen.
    putimage(620, 460, image.data(), COPY_PUT);
    EXPECT_EQ(vga::get_pixel(639, 479), pattern(19, 19));
    EXPECT_EQ(vga::get_pixel(620, 460), pattern(0, 0));
    EXPECT_EQ(vga::get_pixel(619, 479), 0);
}

// What the screen holds under the puts below.
uint8_t ground(int x, int y) {
    return static_cast<uint8_t>((x * 5 + y * 11 + y / 3) % 16);
}

// Each put combines every pixel of the image with the screen's by its operation (0 copies;
// 1 XOR, 2 OR, 3 AND, 4 the inverse), at a byte boundary, off one, and cut by an edge.
TEST_F(GraphicsTest, PutImageCombinesEachPixelWithTheScreen) {
    struct Op {
        int op;
        uint8_t (*combine)(uint8_t screen, uint8_t image);
    };
    const Op ops[] = {
        {0, [](uint8_t, uint8_t i) { return i; }},
        {1, [](uint8_t s, uint8_t i) { return static_cast<uint8_t>(s ^ i); }},
        {2, [](uint8_t s, uint8_t i) { return static_cast<uint8_t>(s | i); }},
        {3, [](uint8_t s, uint8_t i) { return static_cast<uint8_t>(s & i); }},
        {4, [](uint8_t, uint8_t i) { return static_cast<uint8_t>(~i & 15); }},
    };
    struct Place {
        int x, y;
    };
    const Place places[] = {{208, 96}, {203, 101}, {-5, -3}, {630, 470}};
    const int left = 13, top = 7, w = 38, h = 23; // the saved box, 13..50 x 7..29
    paint_pattern();
    std::vector<uint8_t> image(imagesize(left, top, left + w - 1, top + h - 1));
    getimage(left, top, left + w - 1, top + h - 1, image.data());
    for (const Op& op : ops)
        for (const Place& at : places) {
            for (int y = 0; y < vga::HEIGHT; ++y)
                for (int x = 0; x < vga::WIDTH; ++x) vga::set_pixel(x, y, ground(x, y));
            putimage(at.x, at.y, image.data(), op.op);
            for (int y = 0; y < vga::HEIGHT; ++y)
                for (int x = 0; x < vga::WIDTH; ++x) {
                    const bool inside = x >= at.x && x < at.x + w && y >= at.y && y < at.y + h;
                    const uint8_t want =
                        inside ? op.combine(ground(x, y), pattern(x - at.x + left, y - at.y + top))
                               : ground(x, y);
                    ASSERT_EQ(vga::get_pixel(x, y), want)
                        << "op " << op.op << " at (" << at.x << "," << at.y << "): pixel (" << x
                        << "," << y << ")";
                }
        }
}

// The part of a saved box off the screen is saved as black, and its bits past the width
// stay clear, so that a put of it elsewhere shows black there.
TEST_F(GraphicsTest, GetImageOffTheScreenSavesBlack) {
    paint_pattern();
    std::vector<uint8_t> image(imagesize(-6, -4, 9, 5));
    getimage(-6, -4, 9, 5, image.data());
    for (int y = 0; y < vga::HEIGHT; ++y)
        for (int x = 0; x < vga::WIDTH; ++x) vga::set_pixel(x, y, WHITE);
    putimage(101, 50, image.data(), 0);
    for (int y = 50; y < 60; ++y)
        for (int x = 101; x < 117; ++x) {
            const int sx = x - 101 - 6, sy = y - 50 - 4;
            const uint8_t want = sx < 0 || sy < 0 ? uint8_t{BLACK} : pattern(sx, sy);
            ASSERT_EQ(vga::get_pixel(x, y), want) << "(" << x << "," << y << ")";
        }
    EXPECT_EQ(vga::get_pixel(117, 50), WHITE);
    // 16 pixels wide: two whole bytes a plane, nothing past them.
    EXPECT_EQ(image.size(), 4u + 10 * 4 * 2);
}

} // namespace
