// Flood fill of the DOS build: the 4-connected region around the seed, up to pixels of the
// border colour, found first and painted after (as the library's own fill does, so the
// pixels are the same). The search works on one bit map of the screen instead of reading
// the adapter pixel by pixel: a pixel's bit is set when it has the border colour (made a
// row at a time from the four planes, when the search first reaches the row) or has been
// taken into the region.
#include "platform/graphics/state.h"
#include "platform/heap.h"
#include "platform/vga.h"

#include <cstring>

using gfx::graphics;

namespace {

constexpr int W = vga::WIDTH, H = vga::HEIGHT, ROW = vga::BYTES_PER_LINE;

struct Run {
    int16_t y, l, r;
};
struct Seed {
    int16_t x, y;
};

// The fill's working memory, taken once: the map, the rows made, the runs and the seeds
// (these two grow when a region needs more).
struct FillMemory {
    uint8_t* closed; // a bit per pixel: the border colour, or already in the region
    uint8_t* made;   // a byte per row: its border bits are made
    Run* runs;
    Seed* seeds;
    int run_room, seed_room;
};
FillMemory mem;

bool ready() {
    if (mem.closed) return true;
    mem.run_room = 512;
    mem.seed_room = 512;
    mem.closed = static_cast<uint8_t*>(farmalloc(ROW * H));
    mem.made = static_cast<uint8_t*>(farmalloc(H));
    mem.runs = static_cast<Run*>(farmalloc(sizeof(Run) * mem.run_room));
    mem.seeds = static_cast<Seed*>(farmalloc(sizeof(Seed) * mem.seed_room));
    if (mem.closed && mem.made && mem.runs && mem.seeds) return true;
    farfree(mem.closed);
    farfree(mem.made);
    farfree(mem.runs);
    farfree(mem.seeds);
    mem = FillMemory{};
    return false;
}

// Grows a table of the fill when a region has more runs or seeds than it holds.
template <class T> bool grow(T*& table, int& room) {
    T* bigger = static_cast<T*>(farmalloc(sizeof(T) * static_cast<unsigned long>(room) * 2));
    if (!bigger) return false;
    std::memcpy(bigger, table, sizeof(T) * static_cast<unsigned long>(room));
    farfree(table);
    table = bigger;
    room *= 2;
    return true;
}

void make_row(int y, uint8_t edge) {
    if (mem.made[y]) return;
    uint8_t planes[4][ROW];
    for (int p = 0; p < 4; ++p) vga::read_plane_row(y, p, planes[p]);
    uint8_t* out = mem.closed + y * ROW;
    for (int i = 0; i < ROW; ++i) {
        uint8_t same = 0xFF;
        for (int p = 0; p < 4; ++p)
            same = static_cast<uint8_t>(same & ((edge >> p & 1) ? planes[p][i] : ~planes[p][i]));
        out[i] = same;
    }
    mem.made[y] = 1;
}

bool open(int x, int y) {
    const int at = y * ROW + x / 8;
    const uint8_t bit = static_cast<uint8_t>(0x80u >> (x % 8));
    return !(mem.closed[at] & bit);
}

void mark(int y, int l, int r) {
    for (int x = l; x <= r; ++x)
        mem.closed[y * ROW + x / 8] =
            static_cast<uint8_t>(mem.closed[y * ROW + x / 8] | 0x80u >> (x % 8));
}

void paint_run(const Run& run, uint8_t colour) {
    for (int byte = run.l / 8; byte <= run.r / 8; ++byte) {
        uint8_t mask = 0;
        for (int x = byte * 8; x < byte * 8 + 8; ++x)
            if (x >= run.l && x <= run.r) mask = static_cast<uint8_t>(mask | 0x80u >> (x % 8));
        vga::paint_bits(run.y * ROW + byte, mask, colour);
    }
}

} // namespace

void floodfill(int x, int y, int border) {
    if (x < 0 || y < 0 || x >= W || y >= H) return;
    const uint8_t edge = static_cast<uint8_t>(border & 15);
    if (vga::get_pixel(x, y) == edge || !ready()) return;
    const uint8_t paint =
        graphics.fill_pattern == EMPTY_FILL ? 0 : static_cast<uint8_t>(graphics.fill_color);
    std::memset(mem.made, 0, H);
    int runs = 0, seeds = 0;
    make_row(y, edge);
    mem.seeds[seeds++] = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
    while (seeds > 0) {
        const Seed s = mem.seeds[--seeds];
        if (!open(s.x, s.y)) continue;
        int l = s.x, r = s.x;
        while (l > 0 && open(l - 1, s.y)) --l;
        while (r < W - 1 && open(r + 1, s.y)) ++r;
        mark(s.y, l, r);
        if (runs == mem.run_room && !grow(mem.runs, mem.run_room)) break;
        mem.runs[runs++] = {s.y, static_cast<int16_t>(l), static_cast<int16_t>(r)};
        // One seed per run of open pixels in the rows above and below.
        for (int ny = s.y - 1; ny <= s.y + 1; ny += 2) {
            if (ny < 0 || ny >= H) continue;
            make_row(ny, edge);
            bool in_run = false;
            for (int i = l; i <= r; ++i) {
                const bool o = open(i, ny);
                if (o && !in_run) {
                    if (seeds == mem.seed_room && !grow(mem.seeds, mem.seed_room)) return;
                    mem.seeds[seeds++] = {static_cast<int16_t>(i), static_cast<int16_t>(ny)};
                }
                in_run = o;
            }
        }
    }
    for (int i = 0; i < runs; ++i) paint_run(mem.runs[i], paint);
}
