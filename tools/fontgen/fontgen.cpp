// Builds "takorin.fon" from an outline typeface: both bitmap faces (48 x 40 and 16 x 24 cells)
// in the layout the loader reads, every glyph's ink placed where the glyph engine expects it.
//
//   takorin-fontgen OUTPUT.fon [BIG_FACE.otf SMALL_FACE.otf] [--preview PREFIX]
//
// Each glyph is rendered anti-aliased at eight times its size, then resampled into its cell
// through a mapping of its own: base glyphs share one baseline and body height, with the parts
// above and below squeezed into the rows left for them; marks are fitted into the rows and
// bytes the engine draws and measures for their class. The output depends only on the
// typeface file and this program, so every run gives the same bytes.
#include "takorin/thai/font.h"
#include "takorin/thai/thai_code.h"
#include "takorin/thai/unicode_map.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace takorin;

namespace {

// Loma, a looped sans. The big face is regular: its stems leave room between an ascender and
// the marks moved left of it. The small face takes its bases from the bold cut, whose strokes
// stay whole at 12 pixels, and its marks and digits from the regular one, whose loops stay open.
constexpr const char* DEFAULT_BOLD_FACE = "/usr/share/fonts/opentype/tlwg/Loma-Bold.otf";
constexpr const char* DEFAULT_REGULAR_FACE = "/usr/share/fonts/opentype/tlwg/Loma.otf";
constexpr int OVERSAMPLE = 8; // rendering resolution over the cell's
constexpr int SUBSAMPLE = 8;  // coverage samples per cell pixel and axis

// Where ink goes in a cell, in pixel-edge coordinates (v = 0 is the top edge of row 0).
struct Design {
    int width, height, bytes;
    int body_top;                 // top edge of a consonant's body (the Thai x-height)
    int ceiling;                  // highest row the heads of ส ช ซ ศ reach
    int tail_ceiling, tail_shift; // ฬ's tail: its top row, and how far right of the stem
    int baseline;                 // bottom edge of the body
    int raise;                    // Shift_down: classes 0 and 1 are inked this much lower
    int left;                     // left bearing of base glyphs
    double condense;              // horizontal scale of base glyphs against the vertical one
    int descend;                  // bottom edge of descenders of ordinary bases
    int high_top;                 // upper vowels: rows high_top .. high_bottom - 1
    int high_bottom;
    int taikhu_top;    // ◌็, which takes no tone, may stand taller
    int tone_top;      // tone marks: within rows tone_top .. height - 1, ink in the last row
    int tone_overhang; // how far a tone may reach right of its last row's ink
    int low_top;       // lower vowels: rows low_top .. low_bottom - 1
    int low_bottom;
    int far_be_char, shift_front;
    int aa_bearing;          // left bearing of า: in ำ it follows its consonant with no gap
    double threshold;        // coverage that makes a pixel ink
    int latin_top;           // top edge of the Latin ascenders
    double mark_scale;       // marks against the bases
    double mark_threshold;   // marks are thin: they take ink at lower coverage
    double ascender_stretch; // ป ฝ ฟ: their ascender's height against the typeface's
};

Design BIG = {.width = 48,
              .height = 40,
              .bytes = 6,
              .body_top = 5,
              .ceiling = 3,
              .tail_ceiling = 1,
              .tail_shift = 5,
              .baseline = 33,
              .raise = 7,
              .left = 1,
              .condense = 1.0,
              .descend = 40,
              .high_top = 29,
              .high_bottom = 39,
              .taikhu_top = 26,
              .tone_top = 20,
              .tone_overhang = 2,
              .low_top = 0,
              .low_bottom = 11,
              .far_be_char = 5,
              .shift_front = 6,
              .aa_bearing = 3,
              .threshold = 0.5,
              .latin_top = 1,
              .mark_scale = 1.1,
              .mark_threshold = 0.42,
              .ascender_stretch = 1.0};
Design SMALL = {.width = 16,
                .height = 24,
                .bytes = 2,
                .body_top = 3,
                .ceiling = 2,
                .tail_ceiling = 2,
                .tail_shift = 1,
                .baseline = 14,
                .raise = 10,
                .left = 0,
                .condense = 0.95,
                .descend = 18,
                .high_top = 19,
                .high_bottom = 24,
                .taikhu_top = 17,
                .tone_top = 12,
                .tone_overhang = 1,
                .low_top = 0,
                .low_bottom = 7,
                .far_be_char = 2,
                .shift_front = 3,
                .aa_bearing = 2,
                .threshold = 0.6,
                .latin_top = 1,
                .mark_scale = 1.3,
                .mark_threshold = 0.45,
                .ascender_stretch = 1.8};

// A glyph rendered at the high resolution: 8-bit coverage, y upward from the baseline.
struct Render {
    int w = 0, h = 0, left = 0, top = 0; // bitmap_left, bitmap_top
    std::vector<uint8_t> px;
    // Ink box in high-resolution pixels (x right, y up), edges.
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool empty = true;

    double at(double x, double y) const { // coverage 0..1 at a point
        const double col = std::floor(x) - left;
        const double row = top - 1 - std::floor(y);
        if (!(col >= 0 && row >= 0 && col < w && row < h)) return 0.0;
        return px[static_cast<size_t>(static_cast<int>(row) * w + static_cast<int>(col))] / 255.0;
    }
};

// Cell coordinates -> high-resolution coordinates: x linear, y piecewise linear.
struct Mapping {
    double u0 = 0, x0 = 0, kx = 1;             // x = x0 + (u - u0) / kx
    std::vector<std::pair<double, double>> vy; // (v, y) with v increasing

    double x_of(double u) const { return x0 + (u - u0) / kx; }
    double y_of(double v) const {
        size_t i = 1;
        while (i + 1 < vy.size() && v > vy[i].first) ++i;
        const auto& [va, ya] = vy[i - 1];
        const auto& [vb, yb] = vy[i];
        if (vb <= va) return v < va ? ya : yb; // a part of no height: nothing above or below
        return ya + (v - va) * (yb - ya) / (vb - va);
    }
};

using Cell = std::vector<uint8_t>; // height x width, 1 = ink

struct Face {
    FT_Face ft = nullptr;
    double body_units = 0;  // Thai body height in font units
    double latin_units = 0; // Latin ascender height in font units
};

FT_Library library;

void fail(const std::string& what) {
    std::fprintf(stderr, "takorin-fontgen: %s\n", what.c_str());
    std::exit(1);
}

double top_of(FT_Face face, char32_t cp) {
    if (FT_Load_Char(face, cp, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING)) fail("glyph missing");
    return static_cast<double>(face->glyph->metrics.horiBearingY);
}

Render render(FT_Face face, char32_t cp, double ppem) {
    Render r;
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(ppem * 64.0)), 72, 72);
    if (FT_Load_Char(face, cp, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_RENDER))
        fail("cannot render U+" + std::to_string(static_cast<unsigned>(cp)));
    const FT_Bitmap& bm = face->glyph->bitmap;
    r.w = static_cast<int>(bm.width);
    r.h = static_cast<int>(bm.rows);
    r.left = face->glyph->bitmap_left;
    r.top = face->glyph->bitmap_top;
    r.px.assign(static_cast<size_t>(r.w * r.h), 0);
    int minc = r.w, maxc = -1, minr = r.h, maxr = -1;
    for (int row = 0; row < r.h; ++row) {
        for (int col = 0; col < r.w; ++col) {
            const uint8_t v = bm.buffer[row * bm.pitch + col];
            r.px[static_cast<size_t>(row * r.w + col)] = v;
            if (v >= 64) {
                minc = std::min(minc, col);
                maxc = std::max(maxc, col);
                minr = std::min(minr, row);
                maxr = std::max(maxr, row);
            }
        }
    }
    if (maxc >= 0) {
        r.empty = false;
        r.x0 = r.left + minc;
        r.x1 = r.left + maxc + 1;
        r.y1 = r.top - minr;
        r.y0 = r.top - maxr - 1;
    }
    return r;
}

Cell resample(const Render& r, const Mapping& m, const Design& d, double threshold) {
    Cell cell(static_cast<size_t>(d.width * d.height), 0);
    if (r.empty) return cell;
    for (int row = 0; row < d.height; ++row) {
        for (int col = 0; col < d.width; ++col) {
            double sum = 0;
            for (int j = 0; j < SUBSAMPLE; ++j) {
                const double y = m.y_of(row + (j + 0.5) / SUBSAMPLE);
                for (int i = 0; i < SUBSAMPLE; ++i)
                    sum += r.at(m.x_of(col + (i + 0.5) / SUBSAMPLE), y);
            }
            if (sum / (SUBSAMPLE * SUBSAMPLE) >= threshold)
                cell[static_cast<size_t>(row * d.width + col)] = 1;
        }
    }
    return cell;
}

// A base glyph: body between body_top and baseline; what rises above or hangs below is kept
// at scale where there is room and squeezed into the rows that are left otherwise.
Cell base_glyph(const Face& f, const Design& d, char32_t cp, bool raised, double units,
                int top_edge, double stretch = 1.0) {
    const int body_px = d.baseline - top_edge;
    const double ppem = OVERSAMPLE * body_px * f.ft->units_per_EM / units;
    const Render r = render(f.ft, cp, ppem);
    const int shift = raised ? d.raise : 0;
    const double vtop = top_edge + shift, vbase = d.baseline + shift;
    const double bottom = raised ? d.height : d.descend;
    const double k = OVERSAMPLE; // high-resolution pixels per cell pixel on the body
    const double body_y = body_px * k;
    Mapping m;
    m.u0 = d.left;
    m.x0 = r.x0;
    const double width = (r.x1 - r.x0) / k * d.condense;
    m.kx = d.condense / k;
    if (width > d.width - d.left) m.kx *= (d.width - d.left) / width;
    // Above the body.
    // Above the ceiling is where a tone mark drawn alone ends: keep it clear.
    const double ceiling = raised       ? 0.0
                           : cp == U'ฬ' ? d.tail_ceiling
                                        : std::min(d.ceiling, top_edge);
    const double rise = std::max(0.0, (r.y1 - body_y) / k * stretch);
    if (rise <= vtop - ceiling) {
        m.vy.push_back({vtop - rise, r.y1});
        m.vy.push_back({vtop, body_y});
    } else {
        // The ascender (or ฬ's tail) squeezed into the rows above the body, which keeps the
        // height of every other consonant's.
        m.vy.push_back({ceiling, r.y1});
        m.vy.push_back({vtop, body_y});
    }
    m.vy.push_back({vbase, 0.0});
    const double drop = std::max(0.0, -r.y0 / k);
    if (drop <= bottom - vbase)
        m.vy.push_back({vbase + std::max(drop, 1.0), -std::max(drop, 1.0) * k});
    else
        m.vy.push_back({bottom, r.y0});
    return resample(r, m, d, d.threshold);
}

enum class Anchor { Top, Bottom };

// A mark: its ink box fitted into the given rows, the given width and left column, at the scale
// of the Thai bases unless it has to be squeezed.
Cell mark_glyph(const Face& f, const Design& d, char32_t cp, int row_top, int row_end,
                Anchor anchor, int col_left, int max_width) {
    const int body_px = d.baseline - d.body_top;
    const double ppem = OVERSAMPLE * body_px * f.ft->units_per_EM / f.body_units * d.mark_scale;
    const Render r = render(f.ft, cp, ppem);
    const double k = OVERSAMPLE;
    Mapping m;
    m.u0 = col_left;
    m.x0 = r.x0;
    const double width = (r.x1 - r.x0) / k * d.condense;
    m.kx = d.condense / k;
    if (width > max_width) m.kx *= max_width / width;
    const double height = (r.y1 - r.y0) / k;
    const double room = row_end - row_top;
    if (height <= room) {
        if (anchor == Anchor::Bottom) {
            m.vy = {{row_end - height, r.y1}, {row_end, r.y0}};
        } else {
            m.vy = {{row_top, r.y1}, {row_top + height, r.y0}};
        }
    } else {
        m.vy = {{static_cast<double>(row_top), r.y1}, {static_cast<double>(row_end), r.y0}};
    }
    return resample(r, m, d, d.mark_threshold);
}

int ink_width(const Cell& c, const Design& d) {
    int w = 0;
    for (int row = 0; row < d.height; ++row)
        for (int col = 0; col < d.width; ++col)
            if (c[static_cast<size_t>(row * d.width + col)]) w = std::max(w, col + 1);
    return w;
}

// Ink removed outside rows [r0, r1) and columns [c0, c1): a mark never spills out of the part
// of its cell that the engine draws.
void keep_only(Cell& c, const Design& d, int r0, int r1, int c0, int c1) {
    for (int row = 0; row < d.height; ++row)
        for (int col = 0; col < d.width; ++col)
            if (row < r0 || row >= r1 || col < c0 || col >= c1)
                c[static_cast<size_t>(row * d.width + col)] = 0;
}

void set(Cell& c, const Design& d, int col, int row) {
    if (col >= 0 && row >= 0 && col < d.width && row < d.height)
        c[static_cast<size_t>(row * d.width + col)] = 1;
}

// Moves the ink right so that it ends at column `right` (exclusive); ink already reaching it
// stays.
void align_right(Cell& c, const Design& d, int right) {
    const int w = ink_width(c, d);
    if (w == 0 || w >= right) return;
    Cell moved(c.size(), 0);
    for (int row = 0; row < d.height; ++row)
        for (int col = 0; col < w; ++col)
            moved[static_cast<size_t>(row * d.width + col + right - w)] =
                c[static_cast<size_t>(row * d.width + col)];
    c = moved;
}

// A tone mark is right-aligned by its last row alone, so whatever reaches further right
// overhangs the base, and over ป ฝ ฟ would run into the ascender. Slants the rows above the
// last one to the left until the overhang is at most `most` columns.
void lean(Cell& c, const Design& d, int most) {
    const int last = d.height - 1;
    const auto right_of = [&](const Cell& k, int r0) {
        int r = -1;
        for (int row = r0; row < d.height; ++row)
            for (int col = 0; col < d.width; ++col)
                if (k[static_cast<size_t>(row * d.width + col)]) r = std::max(r, col);
        return r;
    };
    const auto overhang = [&](const Cell& k) { return right_of(k, 0) - right_of(k, last); };
    if (right_of(c, last) < 0 || overhang(c) <= most) return;
    const Cell upright = c;
    for (int step = 1; step <= 64; ++step) { // a slant of step/16 column per row
        const auto shift = [&](int row) { return (step * (last - row) + 8) / 16; };
        int spill = 0; // columns the slant would push past the left edge
        for (int row = 0; row < d.height; ++row)
            for (int col = 0; col < d.width; ++col)
                if (upright[static_cast<size_t>(row * d.width + col)])
                    spill = std::max(spill, shift(row) - col);
        Cell out(c.size(), 0);
        for (int row = 0; row < d.height; ++row)
            for (int col = 0; col < d.width; ++col)
                if (upright[static_cast<size_t>(row * d.width + col)]) {
                    const int to = col - shift(row) + spill;
                    if (to < d.width) out[static_cast<size_t>(row * d.width + to)] = 1;
                }
        c = out;
        if (overhang(c) <= most) return;
    }
}

// The marks over ป ฝ ฟ are moved left, beside the ascender rather than over it: an ascender no
// thicker than three pixels, tapering to two beside a tone drawn alone, leaves them room to
// keep clear of it.
void thin_ascender(Cell& c, const Design& d) {
    const bool big = d.height >= 40;
    for (int row = 0; row < d.body_top + d.raise; ++row) {
        const int most = big ? (row < d.raise + 1 ? 2 : 3) : 1;
        int right = d.width - 1;
        const auto at = [&](int col) { return c[static_cast<size_t>(row * d.width + col)] != 0; };
        while (right >= 0 && !at(right)) --right;
        int left = right;
        while (left > 0 && at(left - 1)) --left;
        for (int col = left; right >= 0 && col <= right - most; ++col)
            c[static_cast<size_t>(row * d.width + col)] = 0;
    }
}

// ฬ's tail, which tells it from พ, keeps its loop: moved right of the stem it rises beside a
// tone mark or vowel over the stem rather than into it.
void shift_tail(Cell& c, const Design& d) {
    Cell out(c.size(), 0);
    for (int row = 0; row < d.height; ++row)
        for (int col = 0; col < d.width; ++col)
            if (c[static_cast<size_t>(row * d.width + col)]) {
                const bool tail = row < d.body_top;
                set(out, d, col + (tail ? d.tail_shift : 0), row);
                // Squeezed into few rows its strokes thin out: in the big face they are
                // thickened downwards again.
                if (tail && d.height >= 40) set(out, d, col + d.tail_shift, row + 1);
            }
    c = out;
}

// ◌๊ in the big face, set by hand after Loma's at this size: rendered into the width the engine
// leaves it, the mai tri closes up into a blot. This keeps its head loop, its two humps and its
// rising tail.
Cell mai_tri(const Design& d) {
    static const char* const rows[] = {
        "....................##.", //
        "....##.....##.....####.", //
        "...#####..####....###..", //
        "..#############..####..", //
        ".###...####..###.###...", //
        "###.....##....######...", //
        "###.###.......#####....", //
        "######.#......#####....", //
        ".###...#......####.....", //
        ".####..#.....#####.....", //
        "..######.....####......", //
    };
    Cell c(static_cast<size_t>(d.width * d.height), 0);
    constexpr int tall = sizeof rows / sizeof rows[0];
    const int top = d.height - tall;
    for (int r = 0; r < tall; ++r)
        for (int col = 0; rows[r][col]; ++col)
            if (rows[r][col] == '#') set(c, d, col, top + r);
    return c;
}

// ◌๋, a plus, drawn rather than rendered: its arms reach only `tone_overhang` past its stem,
// so that it keeps off an ascender like the other tone marks.
Cell chattawa(const Design& d) {
    Cell c(static_cast<size_t>(d.width * d.height), 0);
    const bool big = d.height >= 40;
    const int t = big ? 3 : 1; // stroke
    const int arm = d.tone_overhang;
    const int tall = big ? 9 : 5;
    const int top = d.height - tall;
    const int bar = top + (tall - t) / 2;
    for (int row = top; row < d.height; ++row)
        for (int col = arm; col < arm + t; ++col) set(c, d, col, row);
    for (int row = bar; row < bar + t; ++row)
        for (int col = 0; col < 2 * arm + t; ++col) set(c, d, col, row);
    return c;
}

// The line-end sign: a hooked arrow (↵) sitting in the body of the line.
Cell line_end(const Design& d) {
    Cell c(static_cast<size_t>(d.width * d.height), 0);
    const int body = d.baseline - d.body_top;
    const int t = std::max(1, body / 10); // stroke
    const int w = body * 3 / 4;           // overall width
    const int right = d.left + w;
    const int y = d.body_top + body * 2 / 3; // the horizontal stroke's top row
    const int head = std::max(2, body / 4);  // arrow head half-height
    for (int row = d.body_top + body / 4; row < y + t; ++row)
        for (int i = 0; i < t; ++i) set(c, d, right - 1 - i, row);
    for (int col = d.left + head / 2; col < right; ++col)
        for (int i = 0; i < t; ++i) set(c, d, col, y + i);
    for (int k = 0; k <= head; ++k) // the head: a triangle pointing left
        for (int row = y + t / 2 - k; row <= y + (t - 1) / 2 + k; ++row)
            for (int i = 0; i < t; ++i) set(c, d, d.left + k + i, row);
    return c;
}

Cell build(const Face& thai, const Face& marks, const Design& d, int code) {
    Cell empty(static_cast<size_t>(d.width * d.height), 0);
    if (code == 0x0D) return line_end(d);
    if (code <= 0x20 || code == 0x7F) return empty;
    if (code < 0x80)
        return base_glyph(thai, d, static_cast<char32_t>(code), false, thai.latin_units,
                          d.latin_top);
    const int cp = thai_to_unicode(static_cast<uint8_t>(code));
    if (cp < 0 || code == 0xA0) return empty; // the word gap: its advance is the gap itself
    const auto ch = static_cast<char32_t>(cp);
    // The Thai digits are all loops: they come from the face of the marks, which is the
    // lighter one in the small face.
    if (code >= 0x90 && code <= 0x99)
        return base_glyph(marks, d, ch, false, marks.body_units, d.body_top);
    const int half = d.height / 2, half_w = d.bytes * 4;
    switch (level_of(static_cast<uint8_t>(code))) {
    case LEVEL_RAISED: return base_glyph(thai, d, ch, true, thai.body_units, d.body_top);
    case LEVEL_ASCENDER: {
        // The ascender is all that tells ป from บ: in the small face it is drawn taller.
        Cell c = base_glyph(thai, d, ch, true, thai.body_units, d.body_top, d.ascender_stretch);
        thin_ascender(c, d);
        return c;
    }
    case LEVEL_AM: {
        // Standing alone, ำ carries its own ring: the whole sign fits the line's rows.
        return base_glyph(thai, d, ch, false, top_of(thai.ft, ch), d.body_top - 1);
    }
    case LEVEL_LOW: {
        Cell c = mark_glyph(marks, d, ch, d.low_top, d.low_bottom, Anchor::Top, 0, half_w);
        keep_only(c, d, 0, half, 0, half_w);
        return c;
    }
    case LEVEL_HIGH: {
        const int top = code == 0xDF ? d.taikhu_top : d.high_top;
        Cell c = mark_glyph(marks, d, ch, top, d.high_bottom, Anchor::Bottom, 0, half_w);
        keep_only(c, d, half, d.height, 0, half_w);
        return c;
    }
    case LEVEL_HIGH_MID: {
        // Placed from the middle of the base less the gap: its right end comes to the right
        // stem of a base of typical width.
        const int typical = d.width * 5 / 8;
        const int right = typical / 2 + d.far_be_char;
        Cell c = mark_glyph(marks, d, ch, d.high_top, d.high_bottom, Anchor::Bottom, 0, right);
        align_right(c, d, right);
        keep_only(c, d, half, d.height, 0, d.width);
        return c;
    }
    case LEVEL_TONE: {
        // Right-aligned by its last row; over ั it starts at the middle of the base, so its
        // ink sits far enough right in the cell to come over the end of ั.
        const int right = d.width * 5 / 8 / 2 - d.shift_front / 2;
        Cell c = code == 0xE3 ? chattawa(d)
                 : code == 0xE2 && d.height >= 40
                     ? mai_tri(d)
                     : mark_glyph(marks, d, ch, d.tone_top, d.height, Anchor::Bottom, 0, right);
        lean(c, d, d.tone_overhang);
        align_right(c, d, right);
        keep_only(c, d, half, d.height, 0, half_w);
        return c;
    }
    case LEVEL_TONE_MID: {
        // Placed from the middle of the base less the gap (and Shift_Front further right over
        // an upper vowel): alone, its right end comes just inside a typical base's right stem,
        // where Loma has it.
        const int typical = d.width * 5 / 8;
        const int right = typical / 2 + d.far_be_char - 2;
        Cell c = mark_glyph(marks, d, ch, d.tone_top, d.height, Anchor::Bottom, 0, right);
        align_right(c, d, right);
        keep_only(c, d, half, d.height, 0, half_w);
        return c;
    }
    default: break;
    }
    Cell c = base_glyph(thai, d, ch, false, thai.body_units, d.body_top);
    if (code == 0xCE) align_right(c, d, ink_width(c, d) + d.aa_bearing - d.left);
    if (code == 0xC9) shift_tail(c, d);
    return c;
}

// One face bitmap: row r of all 256 cells side by side, bit 7 leftmost.
std::vector<uint8_t> face_bitmap(const Face& thai, const Face& marks, const Design& d,
                                 std::vector<Cell>& cells) {
    std::vector<uint8_t> out(static_cast<size_t>(d.height * 256 * d.bytes), 0);
    cells.clear();
    for (int code = 0; code < 256; ++code) {
        cells.push_back(build(thai, marks, d, code));
        const Cell& c = cells.back();
        for (int row = 0; row < d.height; ++row)
            for (int col = 0; col < d.width; ++col)
                if (c[static_cast<size_t>(row * d.width + col)])
                    out[static_cast<size_t>((row * 256 + code) * d.bytes + col / 8)] |=
                        static_cast<uint8_t>(0x80 >> (col % 8));
    }
    return out;
}

std::vector<uint8_t> header(const char* tag) {
    std::vector<uint8_t> h(FONT_HEADER_LENGTH, 0);
    std::memcpy(h.data(), tag, std::strlen(tag));
    return h;
}

// A greyscale picture of all 256 cells, 16 to a row, for the eye.
void preview(const std::string& path, const Design& d, const std::vector<Cell>& cells) {
    const int gw = d.width + 2, gh = d.height + 2;
    const int W = 16 * gw, H = 16 * gh;
    std::vector<uint8_t> img(static_cast<size_t>(W * H), 255);
    for (int code = 0; code < 256; ++code) {
        const int ox = (code % 16) * gw + 1, oy = (code / 16) * gh + 1;
        for (int row = 0; row < d.height; ++row)
            for (int col = 0; col < d.width; ++col) {
                uint8_t v =
                    cells[static_cast<size_t>(code)][static_cast<size_t>(row * d.width + col)]
                        ? 0
                        : (row == d.height / 2 || col == d.bytes * 4 ? 200 : 235);
                img[static_cast<size_t>((oy + row) * W + ox + col)] = v;
            }
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) fail("cannot write " + path);
    std::fprintf(f, "P5\n%d %d\n255\n", W, H);
    std::fwrite(img.data(), 1, img.size(), f);
    std::fclose(f);
}

Face open_face(const std::string& path) {
    Face f;
    if (FT_New_Face(library, path.c_str(), 0, &f.ft)) fail("cannot open " + path);
    // The Thai body: the top of the flat-topped consonants; the Latin one: the ascenders.
    f.body_units = (top_of(f.ft, U'น') + top_of(f.ft, U'ก') + top_of(f.ft, U'ร')) / 3;
    f.latin_units = std::max(top_of(f.ft, U'd'), top_of(f.ft, U'l'));
    return f;
}

} // namespace

int main(int argc, char** argv) {
    std::string output, preview_prefix;
    std::vector<std::string> faces;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--preview" && i + 1 < argc)
            preview_prefix = argv[++i];
        else if (a == "--small-threshold" && i + 1 < argc)
            SMALL.threshold = std::stod(argv[++i]);
        else if (a == "--big-threshold" && i + 1 < argc)
            BIG.threshold = std::stod(argv[++i]);
        else if (output.empty())
            output = a;
        else
            faces.push_back(a);
    }
    if (output.empty() || (!faces.empty() && faces.size() != 2))
        fail("usage: takorin-fontgen OUTPUT.fon [REGULAR_FACE BOLD_FACE] [--preview PREFIX]");
    if (faces.empty()) faces = {DEFAULT_REGULAR_FACE, DEFAULT_BOLD_FACE};
    if (FT_Init_FreeType(&library)) fail("cannot start FreeType");
    const Face regular = open_face(faces[0]);
    const Face bold = open_face(faces[1]);

    std::vector<Cell> big_cells, small_cells;
    const auto big = face_bitmap(regular, regular, BIG, big_cells);
    const auto small = face_bitmap(bold, regular, SMALL, small_cells);
    std::vector<uint8_t> file;
    const auto h1 = header("takorin big face 48 x 40\x1A");
    const auto h2 = header("takorin small face 16 x 24\x1A");
    file.insert(file.end(), h1.begin(), h1.end());
    file.insert(file.end(), big.begin(), big.end());
    file.insert(file.end(), h2.begin(), h2.end());
    file.insert(file.end(), small.begin(), small.end());
    if (static_cast<int32_t>(file.size()) != FONT_FILE_LENGTH) fail("wrong file length");

    std::FILE* f = std::fopen(output.c_str(), "wb");
    if (!f) fail("cannot write " + output);
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
    if (!preview_prefix.empty()) {
        preview(preview_prefix + "-big.pgm", BIG, big_cells);
        preview(preview_prefix + "-small.pgm", SMALL, small_cells);
    }
    FT_Done_Face(bold.ft);
    FT_Done_Face(regular.ft);
    FT_Done_FreeType(library);
    return 0;
}
