// Flood fill: the 4-connected region around the seed, up to pixels of the border colour.
// The region is found first (a scanline search over a map of the pixels taken), then painted, so a
// fill colour equal to the border or to the interior cannot confuse the search.
//
// The practice loop repaints its lamps on every idle step, nearly always over themselves,
// and its eyes once a second, in one of two looks. A fill remembers the box its region and
// border lay in, as it found it and as it left it. The search looks at nothing outside that
// box, so the same fill again over the box as it found it paints what it painted then, and
// over the box as it left it paints nothing new: either way the search is spared.
#include "platform/graphics/state.h"
#include "platform/vga.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

using gfx::graphics;

namespace {

// The display memory of every remembered fill's box, as it stood before the fill and after
// it, side by side in one block: the fills of an idle second (the lamps, the eyes) then
// compare a few pages, not a block each wherever the heap put it.
std::vector<vga::Cell> kept;

// A fill done earlier: its seed and colours, and the box of its region widened by the one
// pixel around it that the search looked at (clipped to the screen, in whole display
// bytes), with the display memory of that box before the fill (in kept from AT) and after
// it (right behind).
struct Remembered {
    int x = -1, y = -1;
    uint8_t edge = 0, paint = 0;
    int first = 0, last = 0, top = 0, bottom = 0; // display bytes first..last of rows top..bottom
    std::size_t at = 0, room = 0;                 // its part of kept
    uint64_t looked = 0; // the count of display writes when the box was last seen as AFTER

    // No row of the box took a write since it was last seen as the fill left it.
    bool untouched() const {
        for (int row = top; row <= bottom; ++row)
            if (vga::changes.row[row] > looked) return false;
        return true;
    }

    std::size_t width() const { return static_cast<std::size_t>(last - first + 1); }
    std::size_t cells() const { return width() * static_cast<std::size_t>(bottom - top + 1); }
    vga::Cell* before() const { return kept.data() + at; }
    vga::Cell* after() const { return before() + cells(); }

    void keep(vga::Cell* cells) const {
        for (int row = top; row <= bottom; ++row, cells += width())
            std::copy(vga::row(row) + first, vga::row(row) + last + 1, cells);
    }
    bool showing(const vga::Cell* cells) const {
        for (int row = top; row <= bottom; ++row, cells += width())
            if (std::memcmp(cells, vga::row(row) + first, width() * sizeof *cells) != 0)
                return false;
        return true;
    }
    // The box as the fill left it, storing only the cells that differ.
    void repaint() const {
        const vga::Cell* cells = after();
        for (int row = top; row <= bottom; ++row) {
            const vga::Cell* now = vga::row(row);
            for (int b = first; b <= last; ++b, ++cells)
                if (now[b] != *cells) vga::store(row * vga::BYTES_PER_LINE + b, *cells);
        }
    }
};
// A few at once: the three lamps, the sound sign, the eyes' two looks, an animation's shapes.
Remembered recent[16];
unsigned next_slot = 0;

// Room in kept for the cells of R's box, as found and as left: where it had room, else at the end.
// Once most of kept is nobody's any more, the parts still held are packed anew.
void make_room(Remembered& r) {
    const std::size_t need = 2 * r.cells();
    if (need <= r.room) return;
    r.room = 0;
    std::size_t held = 0;
    for (const Remembered& o : recent) held += o.room;
    if (kept.size() > 2 * held + 1024) {
        std::vector<vga::Cell> packed;
        packed.reserve(held + need);
        for (Remembered& o : recent) {
            packed.insert(packed.end(), kept.begin() + static_cast<std::ptrdiff_t>(o.at),
                          kept.begin() + static_cast<std::ptrdiff_t>(o.at + o.room));
            o.at = packed.size() - o.room;
        }
        kept.swap(packed);
    }
    r.at = kept.size();
    r.room = need;
    kept.resize(kept.size() + need);
}

Remembered* remembered(int x, int y, uint8_t edge, uint8_t paint) {
    for (Remembered& r : recent)
        if (r.x == x && r.y == y && r.edge == edge && r.paint == paint) return &r;
    return nullptr;
}

// Pixels L..R of row Y in COLOUR, a display byte at a time.
void paint_run(int y, int l, int r, uint8_t colour) {
    const int row = y * vga::BYTES_PER_LINE;
    for (int b = l / 8; b <= r / 8; ++b) {
        const int from = std::max(l, b * 8) - b * 8, to = std::min(r, b * 8 + 7) - b * 8;
        const auto mask = static_cast<uint8_t>((0xFFu >> from) & (0xFFu << (7 - to)));
        vga::paint_bits(row + b, mask, colour);
    }
}

} // namespace

void floodfill(int x, int y, int border) {
    constexpr int W = vga::WIDTH, H = vga::HEIGHT;
    if (x < 0 || y < 0 || x >= W || y >= H) return;
    const uint8_t edge = static_cast<uint8_t>(border & 15);
    if (vga::get_pixel(x, y) == edge) return;
    const uint8_t paint =
        graphics.fill_pattern == EMPTY_FILL ? 0 : static_cast<uint8_t>(graphics.fill_color);
    Remembered* same = remembered(x, y, edge, paint);
    if (same && (same->untouched() || same->showing(same->after()))) {
        same->looked = vga::changes.count;
        return;
    }
    if (same && same->showing(same->before())) {
        same->repaint();
        same->looked = vga::changes.count;
        return;
    }

    // Runs of the region, painted once the region is known: the painting must not change
    // what the search sees, and the practice loop fills its lamps on every idle step.
    struct Run {
        int y, l, r;
    };
    static std::vector<Run> runs; // kept, with their room, from one fill to the next
    runs.clear();
    // The pixels the search has taken, a bit each, in a map kept between fills and cleared
    // again run by run when a fill ends: a small fill touches only its own rows of it, which
    // a practice screen's idle second (the lamps, the eyes) finds quickly.
    static std::vector<uint8_t> seen(static_cast<std::size_t>(W) * H / 8, 0);
    auto bit = [](int px, int py) { return static_cast<std::size_t>(py) * W + px; };
    auto taken = [&](int px, int py) {
        const std::size_t i = bit(px, py);
        return (seen[i >> 3] >> (i & 7)) & 1;
    };
    auto set_run = [&](int py, int l, int r, bool on) {
        for (int i = l; i <= r; ++i) {
            const std::size_t b = bit(i, py);
            const auto m = static_cast<uint8_t>(1u << (b & 7));
            seen[b >> 3] = static_cast<uint8_t>(on ? seen[b >> 3] | m : seen[b >> 3] & ~m);
        }
    };
    auto open = [&](int px, int py) { return !taken(px, py) && vga::get_pixel(px, py) != edge; };
    static std::vector<std::pair<int, int>> todo;
    todo.assign(1, {x, y});
    while (!todo.empty()) {
        auto [sx, sy] = todo.back();
        todo.pop_back();
        if (!open(sx, sy)) continue;
        int l = sx, r = sx;
        while (l > 0 && open(l - 1, sy)) --l;
        while (r < W - 1 && open(r + 1, sy)) ++r;
        set_run(sy, l, r, true);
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
    int left = x, top = y, right = x, bottom = y;
    for (const Run& run : runs) {
        set_run(run.y, run.l, run.r, false);
        left = std::min(left, run.l);
        right = std::max(right, run.r);
        top = std::min(top, run.y);
        bottom = std::max(bottom, run.y);
    }
    if (!same) {
        same = &recent[next_slot];
        next_slot = (next_slot + 1) % std::size(recent);
    }
    same->x = x;
    same->y = y;
    same->edge = edge;
    same->paint = paint;
    same->first = std::max(left - 1, 0) / 8;
    same->last = std::min(right + 1, W - 1) / 8;
    same->top = std::max(top - 1, 0);
    same->bottom = std::min(bottom + 1, H - 1);
    make_room(*same);
    same->keep(same->before());
    for (const Run& run : runs) paint_run(run.y, run.l, run.r, paint);
    same->keep(same->after());
    same->looked = vga::changes.count;
}
