// The flood fill against the 4-connected region worked out pixel by pixel: on every picture
// it paints exactly the region of the seed up to the border colour, and leaves the
// adapter's colour compare ended (on a real VGA read mode 1 would stay on for every read).
#include "graphics/ink.h"
#include "platform/vga_memory.h"

#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Screen = std::vector<uint8_t>;

Screen screen() {
    Screen px(static_cast<size_t>(vga::WIDTH) * vga::HEIGHT);
    for (int y = 0; y < vga::HEIGHT; ++y)
        for (int x = 0; x < vga::WIDTH; ++x)
            px[static_cast<size_t>(y) * vga::WIDTH + x] = vga::get_pixel(x, y);
    return px;
}

// What the fill must leave: the screen with the seed's region in PAINT.
Screen filled(int sx, int sy, int border, uint8_t paint) {
    Screen px = screen();
    std::vector<bool> seen(px.size());
    std::vector<std::pair<int, int>> todo{{sx, sy}};
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        if (x < 0 || y < 0 || x >= vga::WIDTH || y >= vga::HEIGHT) continue;
        const size_t i = static_cast<size_t>(y) * vga::WIDTH + x;
        if (seen[i] || px[i] == border) continue;
        seen[i] = true;
        px[i] = paint;
        todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    return px;
}

// The first pixel where the screen differs from WANT, for the message.
std::string first_difference(const Screen& want) {
    const Screen now = screen();
    std::ostringstream out;
    for (size_t i = 0; i < now.size(); ++i)
        if (now[i] != want[i]) {
            out << "(" << i % vga::WIDTH << "," << i / vga::WIDTH << ") is " << int{now[i]}
                << ", not " << int{want[i]};
            return out.str();
        }
    return "none";
}

// One fill against the reference.
::testing::AssertionResult fills_as_reference(int x, int y, int border, int pattern, int colour) {
    const Screen want =
        filled(x, y, border, static_cast<uint8_t>(pattern == EMPTY_FILL ? 0 : colour));
    setfillstyle(pattern, colour);
    floodfill(x, y, border);
    if (vga::adapter.comparing) return ::testing::AssertionFailure() << "compare left on";
    if (screen() != want)
        return ::testing::AssertionFailure() << "first difference " << first_difference(want);
    return ::testing::AssertionSuccess();
}

TEST_F(GraphicsTest, FillPaintsTheRegionOfTheSeed) {
    struct Case {
        const char* name;
        void (*picture)();
        int x, y, border, pattern, colour;
    };
    const Case cases[] = {
        // No border anywhere: the whole screen, edges and corners included.
        {"empty screen from a corner", [] {}, 639, 479, WHITE, SOLID_FILL, RED},
        {"inside a frame", [] { setcolor(WHITE), rectangle(17, 40, 117, 140); }, 19, 42, WHITE,
         SOLID_FILL, WHITE},
        {"outside a frame, round it",
         [] {
             setcolor(WHITE);
             rectangle(0, 0, 639, 479);
             rectangle(200, 100, 300, 200);
         },
         1, 1, WHITE, SOLID_FILL, BLUE},
        {"a band split by mitres, EMPTY_FILL",
         [] {
             for (int y = 40; y <= 140; ++y) vga::paint_span(y, 17, 117, WHITE);
             setcolor(DARKGRAY);
             rectangle(24, 47, 110, 133);
             rectangle(17, 40, 117, 140);
             line(17, 40, 24, 47);
             line(117, 140, 110, 133);
         },
         18, 45, DARKGRAY, EMPTY_FILL, WHITE},
        {"a triangle",
         [] {
             setcolor(MAGENTA), line(30, 60, 100, 60), line(100, 60, 65, 120),
                 line(65, 120, 30, 60);
         },
         57, 70, MAGENTA, SOLID_FILL, MAGENTA},
        // A snake between teeth open at alternate ends: one run a row among many.
        {"a serpentine",
         [] {
             setcolor(YELLOW);
             for (int x = 3; x < 630; x += 3) line(x, x % 2 ? 5 : 0, x, x % 2 ? 479 : 474);
         },
         1, 1, YELLOW, SOLID_FILL, GREEN},
        // Every other pixel of every other row in the border colour: hundreds of one-pixel
        // runs waiting at once, more seeds than the fill first has room for.
        {"a grid of dots",
         [] {
             for (int y = 0; y < vga::HEIGHT; y += 2)
                 for (int x = 0; x < vga::WIDTH; x += 2) putpixel(x, y, LIGHTGRAY);
         },
         1, 1, LIGHTGRAY, SOLID_FILL, CYAN},
        {"seed on the border", [] { setcolor(WHITE), rectangle(10, 10, 50, 50); }, 10, 30, WHITE,
         SOLID_FILL, RED},
    };
    for (const Case& c : cases) {
        vga::clear_memory();
        c.picture();
        EXPECT_TRUE(fills_as_reference(c.x, c.y, c.border, c.pattern, c.colour)) << c.name;
    }
}

// Pictures of random frames, discs, lines and dots in four colours, filled from random
// seeds again and again, each fill over what the ones before left.
TEST_F(GraphicsTest, FillPaintsTheRegionOnRandomPictures) {
    std::mt19937 random(44);
    auto any = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const int colours[] = {WHITE, DARKGRAY, MAGENTA, LIGHTGRAY};
    for (int picture = 0; picture < 6; ++picture) {
        vga::clear_memory();
        for (int shape = 0; shape < 40; ++shape) {
            setcolor(colours[any(4)]);
            const int x = any(vga::WIDTH), y = any(vga::HEIGHT);
            switch (any(4)) {
            case 0: rectangle(x, y, x + any(200), y + any(150)); break;
            case 1: circle(x, y, 3 + any(60)); break;
            case 2: line(x, y, any(vga::WIDTH), any(vga::HEIGHT)); break;
            default: putpixel(x, y, colours[any(4)]); break;
            }
        }
        for (int round = 0; round < 12; ++round) {
            const int border = colours[any(4)];
            const int pattern = any(4) == 0 ? EMPTY_FILL : SOLID_FILL;
            const int colour = any(3) == 0 ? border : any(16);
            const int x = any(vga::WIDTH), y = any(vga::HEIGHT);
            ASSERT_TRUE(fills_as_reference(x, y, border, pattern, colour))
                << "picture " << picture << ", round " << round << ": from (" << x << "," << y
                << "), border " << border;
        }
    }
}

} // namespace
