// Flood fill: the 4-connected region around the seed, up to pixels of the border colour.
// The region is found first (a scanline search over a seen-map), then painted, so a fill
// colour equal to the border or to the interior cannot confuse the search.
#include "platform/graphics/state.h"
#include "platform/vga.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

using gfx::graphics;

void floodfill(int x, int y, int border) {
    constexpr int W = vga::WIDTH, H = vga::HEIGHT;
    if (x < 0 || y < 0 || x >= W || y >= H) return;
    const uint8_t edge = static_cast<uint8_t>(border & 15);
    if (vga::get_pixel(x, y) == edge) return;

    // Runs of the region, painted once the region is known: the painting must not change
    // what the search sees, and the practice loop fills its lamps on every idle step.
    struct Run {
        int y, l, r;
    };
    std::vector<Run> runs;
    // The seen-map is kept between fills and told apart by a generation number, so that a
    // small fill does not pay for clearing a whole screen's worth of map.
    static std::vector<uint32_t> seen(static_cast<std::size_t>(W) * H, 0);
    static uint32_t generation = 0;
    if (++generation == 0) {
        std::fill(seen.begin(), seen.end(), 0);
        generation = 1;
    }
    auto open = [&](int px, int py) {
        return seen[static_cast<std::size_t>(py) * W + px] != generation &&
               vga::get_pixel(px, py) != edge;
    };
    std::vector<std::pair<int, int>> todo{{x, y}};
    while (!todo.empty()) {
        auto [sx, sy] = todo.back();
        todo.pop_back();
        if (!open(sx, sy)) continue;
        int l = sx, r = sx;
        while (l > 0 && open(l - 1, sy)) --l;
        while (r < W - 1 && open(r + 1, sy)) ++r;
        for (int i = l; i <= r; ++i) seen[static_cast<std::size_t>(sy) * W + i] = generation;
        runs.push_back({sy, l, r});
        // One seed per run of open pixels in the rows above and below.
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= H) continue;
            bool in_run = false;
            for (int i = l; i <= r; ++i) {
                const bool o = open(i, ny);
                if (o && !in_run) todo.push_back({i, ny});
                in_run = o;
            }
        }
    }
    const uint8_t paint =
        graphics.fill_pattern == EMPTY_FILL ? 0 : static_cast<uint8_t>(graphics.fill_color);
    for (const Run& run : runs)
        for (int px = run.l; px <= run.r; ++px) vga::set_pixel(px, run.y, paint);
}
