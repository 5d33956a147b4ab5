// Flood fill: the 4-connected region around the seed, up to pixels of the border colour.
// It works on a bit map of the screen: a row's bits are the border colour's pixels as the
// adapter's colour compare reads them (read mode 1 on a real VGA, begun once for the whole
// fill), made when the search first reaches the row, and each run of the region is taken
// into the map and painted as soon as it is found. Painting cannot change what the search
// sees: a run lies in a row whose bits were made before it was painted. The search passes
// over whole bytes of the map with string scans: most bytes are wholly open or wholly closed.
#include "platform/graphics/state.h"
#include "platform/vga.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

using gfx::graphics;

namespace {

constexpr int W = vga::WIDTH, H = vga::HEIGHT, ROW = vga::BYTES_PER_LINE;

// An open run L..R of row Y, found from run PL..PR of row PARENT (-1 for the first), which
// is in the region already, so that its pixels need not be looked at again.
struct Seed {
    int16_t y, l, r;
    int16_t parent, pl, pr;
};

// The fill's working memory, taken at the first fill and kept: the map, the rows made and
// the seeds, which grow when a region needs more. The pointers are the vectors' data.
struct FillMemory {
    std::vector<uint8_t> map;       // a bit per pixel (bit 7 leftmost): border colour or region
    std::vector<uint8_t> rows_made; // a byte per row: its border bits are made
    std::vector<Seed> seed_room;
    uint8_t* closed;
    uint8_t* made;
    Seed* seeds;
};
FillMemory mem;

bool ready() {
    if (mem.closed) return true;
    mem.map.resize(ROW * H);
    mem.rows_made.resize(H);
    mem.seed_room.resize(512);
    if (mem.map.size() != ROW * H || mem.rows_made.size() != H || mem.seed_room.size() != 512)
        return false;
    mem.closed = mem.map.data();
    mem.made = mem.rows_made.data();
    mem.seeds = mem.seed_room.data();
    return true;
}

bool grow_seeds() {
    const std::size_t room = mem.seed_room.size();
    mem.seed_room.resize(2 * room);
    if (mem.seed_room.size() != 2 * room) return false;
    mem.seeds = mem.seed_room.data();
    return true;
}

uint8_t* row_of(int y) {
    uint8_t* row = mem.closed + y * ROW;
    if (!mem.made[y]) {
        vga::compare_row(y, row);
        mem.made[y] = 1;
    }
    return row;
}

// How many of the COUNT bytes from AT on (going right, or down to AT - COUNT + 1 LEFTWARDS)
// are VALUE before the first that is not.
int same_bytes(const uint8_t* at, long count, uint8_t value, bool leftwards) {
    if (count <= 0) return 0;
#if !defined(__i386__) && !defined(__x86_64__)
    long n = 0; // a processor without string scans
    while (n < count && at[leftwards ? -n : n] == value) ++n;
    return static_cast<int>(n);
#else
    long left = count;
    bool differs;
    if (leftwards)
        asm volatile("std\n\trepe scasb\n\tcld"
                     : "+D"(at), "+c"(left), "=@ccnz"(differs)
                     : "a"(value)
                     : "memory");
    else
        asm volatile("cld\n\trepe scasb"
                     : "+D"(at), "+c"(left), "=@ccnz"(differs)
                     : "a"(value)
                     : "memory");
    return static_cast<int>(count - left - (differs ? 1 : 0));
#endif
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
    if (!closed) {
        b -= 1 + same_bytes(row + b - 1, b, 0, true);
        if (b < 0) return 0;
        closed = row[b];
    }
    return b * 8 + 8 - __builtin_ctz(closed); // the rightmost closed pixel + 1
}

// The last pixel of the open run through X, going right.
int run_end(const uint8_t* row, int x) {
    int b = x / 8;
    uint8_t closed = static_cast<uint8_t>(row[b] & from_pixel(x % 8));
    if (!closed) {
        b += 1 + same_bytes(row + b + 1, ROW - 1 - b, 0, false);
        if (b >= ROW) return W - 1;
        closed = row[b];
    }
    return b * 8 + (__builtin_clz(closed) - 24) - 1; // the leftmost closed pixel - 1
}

// The first open pixel from X on, or W when there is none.
int next_open(const uint8_t* row, int x) {
    int b = x / 8;
    uint8_t open = static_cast<uint8_t>(~row[b] & from_pixel(x % 8));
    if (!open) {
        b += 1 + same_bytes(row + b + 1, ROW - 1 - b, 0xFF, false);
        if (b >= ROW) return W;
        open = static_cast<uint8_t>(~row[b]);
    }
    return b * 8 + (__builtin_clz(open) - 24);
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

// Whether row ROW's open run from L on is L..R, closed (or the screen's edge) at both ends.
bool same_run(const uint8_t* row, int l, int r) {
    if (l > 0 && !(row[(l - 1) / 8] & (0x80u >> ((l - 1) % 8)))) return false;
    return run_end(row, l) == r;
}

// A seed for each open run of row Y that meets pixels L..R, found from run FROM; false when
// the seeds could not grow.
bool seed_runs(const uint8_t* row, int y, int l, int r, const Seed& from, int& seeds) {
    if (l > r) return true;
    for (int x = next_open(row, l); x <= r; x = next_open(row, x)) {
        const int start = x == l ? run_start(row, x) : x, end = run_end(row, x);
        if (seeds == static_cast<int>(mem.seed_room.size()) && !grow_seeds()) return false;
        mem.seeds[seeds++] = {static_cast<int16_t>(y),
                              static_cast<int16_t>(start),
                              static_cast<int16_t>(end),
                              from.y,
                              from.l,
                              from.r};
        if (end + 2 >= W) break;
        x = end + 2; // past the closed pixel that ends the run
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
    vga::compare_begin(edge);
    int seeds = 0;
    {
        const uint8_t* row = row_of(y);
        if (!(row[x / 8] & (0x80u >> (x % 8))))
            mem.seeds[seeds++] = {static_cast<int16_t>(y),
                                  static_cast<int16_t>(run_start(row, x)),
                                  static_cast<int16_t>(run_end(row, x)),
                                  -1,
                                  0,
                                  -1};
    }
    while (seeds > 0) {
        const Seed s = mem.seeds[--seeds];
        uint8_t* row = row_of(s.y);
        if (row[s.l / 8] & (0x80u >> (s.l % 8))) continue; // taken since it was found
        const int l = s.l, r = s.r;
        close_run(row, l, r);
        // The rows above and below whose run is this one exactly, closed at both ends, are
        // in the region with it: a box (the inside of a frame, most of a band) is painted at
        // once, and only the rows around it are searched.
        int top = s.y, bottom = s.y;
        while (bottom + 1 < H && same_run(row_of(bottom + 1), l, r))
            close_run(mem.closed + ++bottom * ROW, l, r);
        while (top > 0 && same_run(row_of(top - 1), l, r))
            close_run(mem.closed + --top * ROW, l, r);
        vga::paint_box(top, bottom, l, r, paint);
        for (int ny = top - 1; ny <= bottom + 1; ny += bottom - top + 2) {
            if (ny < 0 || ny >= H) continue;
            const uint8_t* next = row_of(ny);
            const Seed from{static_cast<int16_t>(ny < top ? top : bottom), s.l, s.r, 0, 0, 0};
            bool grown = true;
            if (ny != s.parent)
                grown = seed_runs(next, ny, l, r, from, seeds);
            else // beside the run this one was found from, not over it
                grown = seed_runs(next, ny, l, s.pl - 1 < r ? s.pl - 1 : r, from, seeds) &&
                        seed_runs(next, ny, s.pr + 1 > l ? s.pr + 1 : l, r, from, seeds);
            if (!grown) {
                vga::compare_end();
                return;
            }
        }
    }
    vga::compare_end();
}
