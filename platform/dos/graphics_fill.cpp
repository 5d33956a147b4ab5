// Flood fill of the DOS build: the 4-connected region around the seed, up to pixels of the
// border colour, the same pixels as the library's own fill paints. It works a byte (eight
// pixels) at a time on a bit map of the screen: a row's bits are the border colour's
// pixels as the controller's colour compare reads them (read mode 1), made when the search
// first reaches the row, and each run of the region is taken into the map and painted as
// one span as soon as it is found. Painting cannot change what the search sees: a run lies
// in a row whose bits were made before it was painted.
#include "platform/graphics/state.h"
#include "platform/heap.h"
#include "platform/vga.h"

#include <cstring>

using gfx::graphics;

namespace {

constexpr int W = vga::WIDTH, H = vga::HEIGHT, ROW = vga::BYTES_PER_LINE;

// A pixel to fill from, and the run it was found from (in row parent; -1 for the first):
// that run is in the region already, so its pixels need not be looked at again.
struct Seed {
    int16_t x, y;
    int16_t parent, l, r;
};

// The fill's working memory, taken once: the map, the rows made and the seeds (which grow
// when a region needs more).
struct FillMemory {
    uint8_t* closed; // a bit per pixel (bit 7 leftmost): the border colour, or in the region
    uint8_t* made;   // a byte per row: its border bits are made
    Seed* seeds;
    int seed_room;
};
FillMemory mem;

bool ready() {
    if (mem.closed) return true;
    mem.seed_room = 512;
    mem.closed = static_cast<uint8_t*>(farmalloc(ROW * H));
    mem.made = static_cast<uint8_t*>(farmalloc(H));
    mem.seeds = static_cast<Seed*>(farmalloc(sizeof(Seed) * mem.seed_room));
    if (mem.closed && mem.made && mem.seeds) return true;
    farfree(mem.closed);
    farfree(mem.made);
    farfree(mem.seeds);
    mem = FillMemory{};
    return false;
}

bool grow_seeds() {
    const unsigned long bytes = sizeof(Seed) * static_cast<unsigned long>(mem.seed_room);
    auto* bigger = static_cast<Seed*>(farmalloc(2 * bytes));
    if (!bigger) return false;
    std::memcpy(bigger, mem.seeds, bytes);
    farfree(mem.seeds);
    mem.seeds = bigger;
    mem.seed_room *= 2;
    return true;
}

uint8_t* row_of(int y, uint8_t edge) {
    uint8_t* row = mem.closed + y * ROW;
    if (!mem.made[y]) {
        vga::compare_row(y, edge, row);
        mem.made[y] = 1;
    }
    return row;
}

// The masks of pixels FROM..7 and 0..TO of a byte.
uint8_t from_pixel(int from) {
    return static_cast<uint8_t>(0xFFu >> from);
}
uint8_t to_pixel(int to) {
    return static_cast<uint8_t>(0xFF00u >> (to + 1));
}

// The first pixel of the open run through X, going left: just right of the nearest closed
// pixel, or 0.
int run_start(const uint8_t* row, int x) {
    int b = x / 8;
    uint8_t closed = static_cast<uint8_t>(row[b] & to_pixel(x % 8));
    while (!closed && b > 0) closed = row[--b];
    if (!closed) return 0;
    return b * 8 + 8 - __builtin_ctz(closed); // the rightmost closed pixel + 1
}

// The last pixel of the open run through X, going right.
int run_end(const uint8_t* row, int x) {
    int b = x / 8;
    uint8_t closed = static_cast<uint8_t>(row[b] & from_pixel(x % 8));
    while (!closed && b < ROW - 1) closed = row[++b];
    if (!closed) return W - 1;
    return b * 8 + (__builtin_clz(closed) - 24) - 1; // the leftmost closed pixel - 1
}

// Pixels L..R of the row taken into the region.
void close_run(uint8_t* row, int l, int r) {
    const int first = l / 8, last = r / 8;
    if (first == last) {
        row[first] = static_cast<uint8_t>(row[first] | (from_pixel(l % 8) & to_pixel(r % 8)));
        return;
    }
    row[first] = static_cast<uint8_t>(row[first] | from_pixel(l % 8));
    std::memset(row + first + 1, 0xFF, static_cast<size_t>(last - first - 1));
    row[last] = static_cast<uint8_t>(row[last] | to_pixel(r % 8));
}

// One seed at the first pixel of each open run of pixels L..R of row Y, found from run
// [FROM_L, FROM_R] of row FROM_Y; false when the seeds could not grow. Most bytes are
// wholly open or wholly closed, and are passed over at once.
bool seed_runs(const uint8_t* row, int y, int l, int r, const Seed& from, int& seeds) {
    if (l > r) return true;
    const int first = l / 8, last = r / 8;
    unsigned before = 0; // whether the pixel left of the byte is open (and within L..R)
    for (int b = first; b <= last; ++b) {
        unsigned closed = row[b];
        if (b == first) closed |= ~from_pixel(l % 8) & 0xFFu; // outside L..R counts as closed
        if (b == last) closed |= ~to_pixel(r % 8) & 0xFFu;
        unsigned starts;
        if (closed == 0) {
            starts = before ? 0 : 0x80u;
            before = 1;
        } else if (closed == 0xFF) {
            starts = 0;
            before = 0;
        } else {
            const unsigned open = ~closed & 0xFFu;
            starts = open & ~(open >> 1 | before << 7);
            before = open & 1u;
        }
        while (starts) {
            const int bit = __builtin_clz(starts) - 24;
            starts &= ~(0x80u >> bit);
            if (seeds == mem.seed_room && !grow_seeds()) return false;
            mem.seeds[seeds++] = {static_cast<int16_t>(b * 8 + bit), static_cast<int16_t>(y),
                                  from.y, from.l, from.r};
        }
    }
    return true;
}

} // namespace

void floodfill(int x, int y, int border) {
    if (x < 0 || y < 0 || x >= W || y >= H || !ready()) return;
    const uint8_t edge = static_cast<uint8_t>(border & 15);
    const uint8_t paint =
        graphics.fill_pattern == EMPTY_FILL ? 0 : static_cast<uint8_t>(graphics.fill_color);
    std::memset(mem.made, 0, H);
    int seeds = 0;
    mem.seeds[seeds++] = {static_cast<int16_t>(x), static_cast<int16_t>(y), -1, 0, -1};
    while (seeds > 0) {
        const Seed s = mem.seeds[--seeds];
        uint8_t* row = row_of(s.y, edge);
        if (row[s.x / 8] & (0x80u >> (s.x % 8))) continue;
        const int l = run_start(row, s.x), r = run_end(row, s.x);
        close_run(row, l, r);
        vga::paint_span(s.y, l, r, paint);
        const Seed run{0, s.y, s.y, static_cast<int16_t>(l), static_cast<int16_t>(r)};
        for (int ny = s.y - 1; ny <= s.y + 1; ny += 2) {
            if (ny < 0 || ny >= H) continue;
            const uint8_t* next = row_of(ny, edge);
            if (ny != s.parent) {
                if (!seed_runs(next, ny, l, r, run, seeds)) return;
                continue;
            }
            // Beside the run this one was found from, not over it.
            if (!seed_runs(next, ny, l, s.l - 1 < r ? s.l - 1 : r, run, seeds) ||
                !seed_runs(next, ny, s.r + 1 > l ? s.r + 1 : l, r, run, seeds))
                return;
        }
    }
}
