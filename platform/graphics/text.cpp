// Text: the 8 x 8 bitmap font and the stroked Triplex and Small fonts, horizontal or
// rotated a quarter turn counter-clockwise (reading upward).
//
// A text is laid out in its own frame: u along the writing, v down from the top of the
// character cell. The frame's box (textwidth x textheight) is placed on the screen by the
// justification, on the screen's axes, then each frame point is mapped into the box.
#include "platform/graphics/fonts.h"
#include "platform/graphics/state.h"
#include "platform/vga.h"

#include <algorithm>
#include <cstring>
#include <vector>

using gfx::graphics;

namespace {

using gfx::Ratio;

int charsize() {
    return graphics.charsize < 1 ? 1 : graphics.charsize > 10 ? 10 : graphics.charsize;
}

const gfx::StrokeFont* stroke_font() {
    if (graphics.font == TRIPLEX_FONT) return &gfx::triplex_font;
    if (graphics.font == SMALL_FONT) return &gfx::small_font;
    return nullptr;
}

Ratio scale() {
    return (graphics.font == TRIPLEX_FONT ? gfx::TRIPLEX_SCALE : gfx::SMALL_SCALE)[charsize() - 1];
}

// value * ratio + rest / the ratio's denominator, rounded to the nearest pixel (halves away
// from minus infinity).
int scaled(int value, Ratio r, int rest = 0) {
    const int twice = 2 * value * r.num + 2 * rest + r.den;
    const int den = 2 * r.den;
    return twice >= 0 ? twice / den : -((-twice + den - 1) / den);
}

// Codes without a glyph are drawn as a blank.
const gfx::StrokeGlyph& glyph_of(const gfx::StrokeFont& f, unsigned char c) {
    if (c < gfx::FIRST_CODE || c > gfx::LAST_CODE) c = ' ';
    return f.glyph[c - gfx::FIRST_CODE];
}

// Width in font units of a stroked text.
int stroke_units(const gfx::StrokeFont& f, const char* s) {
    int units = 0;
    for (; *s; ++s) units += glyph_of(f, static_cast<unsigned char>(*s)).advance;
    return units;
}

struct Offset {
    int dx, dy;
};

// A move (du, dv) in the frame as a move on the screen.
Offset turned(int du, int dv, bool vertical) {
    return vertical ? Offset{dv, -du} : Offset{du, dv};
}

// Maps the frame to the screen.
struct Placement {
    int left, top; // screen box
    int width, height;
    bool vertical;

    // The screen pixel of frame point (u, 0).
    int x(int u) const { return vertical ? left : left + u; }
    int y(int u) const { return vertical ? top + height - 1 - u : top; }
};

Placement place(int x, int y, int text_width, int text_height) {
    Placement p;
    p.vertical = graphics.direction == VERT_DIR;
    p.width = p.vertical ? text_height : text_width;
    p.height = p.vertical ? text_width : text_height;
    switch (graphics.horiz) {
    case CENTER_TEXT: p.left = x - p.width / 2; break;
    case RIGHT_TEXT: p.left = x - p.width + 1; break;
    default: p.left = x;
    }
    switch (graphics.vert) {
    case TOP_TEXT: p.top = y; break;
    case 1: p.top = y - p.height / 2; break; // centred
    default: p.top = y - p.height + 1;       // bottom
    }
    return p;
}

// The pixels of character C in the current style, as moves on the screen from its origin:
// the frame point (u, 0) with the pen REST / the scale's denominator of a pixel past u.
// Strokes are one pixel wide, whatever the line style; they are walked on the screen's axes.
void pixels_of(unsigned char c, int rest, bool vertical, std::vector<Offset>& pixels) {
    pixels.clear();
    auto add = [&](int x, int y) { pixels.push_back({x, y}); };
    if (const gfx::StrokeFont* f = stroke_font()) {
        const Ratio r = scale();
        const gfx::StrokeGlyph& g = glyph_of(*f, c);
        Offset last{0, 0};
        for (int k = 0; k < g.count; ++k) {
            const gfx::StrokePoint& pt = f->point[g.first + k];
            const Offset o = turned(scaled(pt.x, r, rest), scaled(pt.y - f->top, r), vertical);
            if (!pt.move)
                gfx::walk_line(last.dx, last.dy, o.dx, o.dy, add);
            else if (k + 1 == g.count || f->point[g.first + k + 1].move)
                add(o.dx, o.dy);
            last = o;
        }
        return;
    }
    const int n = charsize();
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            if (gfx::default_font[c][row] & (0x80 >> col))
                for (int dv = 0; dv < n; ++dv)
                    for (int du = 0; du < n; ++du)
                        pixels.push_back(turned(col * n + du, row * n + dv, vertical));
}

// A character's pixels as masks of the display bytes they touch, over the box of those bytes
// counted in rows and byte columns from the byte of the origin: its masks, row by row, lie
// in the store at AT.
struct Picture {
    uint32_t key = 0; // 0: a free place of the table
    uint32_t at = 0;
    int16_t top = 0, bottom = -1, first = 0, last = -1;
};

// Every picture made: a table of them by key, and their masks side by side in one block, so
// that the characters a clock draws anew each second are read from a few pages rather than
// from allocations of their own all over the heap. A picture depends on nothing but what
// picture_of takes and the style, so each is made once and kept (a few hundred at most for
// the screens; a bound for whatever else).
struct PictureStore {
    static constexpr size_t PLACES = 2048;  // a power of two
    static constexpr int MOST = PLACES / 2; // pictures kept before all are dropped
    std::vector<Picture> table = std::vector<Picture>(PLACES);
    std::vector<uint8_t> masks;
    int count = 0;
};
PictureStore store;

// A new picture's masks at the end of the store; ALIGN is the origin's pixel within its
// display byte.
Picture picture_of(unsigned char c, int rest, bool vertical, int align) {
    Picture pic;
    pic.at = static_cast<uint32_t>(store.masks.size());
    // Working space kept from one picture to the next: pictures are made while the program
    // runs (a clock's new digit in a new place).
    static std::vector<Offset> pixels;
    pixels_of(c, rest, vertical, pixels);
    if (pixels.empty()) return pic;
    auto [low, high] = std::minmax_element(pixels.begin(), pixels.end(),
                                           [](Offset a, Offset b) { return a.dy < b.dy; });
    auto [left, right] = std::minmax_element(pixels.begin(), pixels.end(),
                                             [](Offset a, Offset b) { return a.dx < b.dx; });
    pic.top = static_cast<int16_t>(low->dy);
    pic.bottom = static_cast<int16_t>(high->dy);
    pic.first = static_cast<int16_t>((align + left->dx) >> 3);
    pic.last = static_cast<int16_t>((align + right->dx) >> 3);
    const int columns = pic.last - pic.first + 1;
    const size_t end = pic.at + static_cast<size_t>((pic.bottom - pic.top + 1) * columns);
    store.masks.resize(end);
    if (store.masks.size() != end) return Picture{}; // no memory for it: nothing drawn
    uint8_t* masks = store.masks.data() + pic.at;
    for (const Offset& o : pixels) {
        const int x = align + o.dx;
        masks[(o.dy - pic.top) * columns + (x >> 3) - pic.first] |=
            static_cast<uint8_t>(0x80u >> (x & 7));
    }
    return pic;
}

const Picture& picture(unsigned char c, int rest, bool vertical, int align) {
    const uint32_t style = (static_cast<uint32_t>(graphics.font) * 16 + charsize()) * 2 + vertical;
    const uint32_t key = (((style * 256 + c) * 8 + static_cast<uint32_t>(rest)) * 8 + align) + 1;
    if (store.count >= PictureStore::MOST) {
        std::fill(store.table.begin(), store.table.end(), Picture{});
        store.masks.clear();
        store.count = 0;
    }
    // The places of a style's characters follow one another, each character's positions
    // together, so that a clock's digits share a few pages of the table too.
    const size_t mask = PictureStore::PLACES - 1;
    size_t i = (key + (key >> 14) * 677) & mask;
    while (store.table[i].key != 0 && store.table[i].key != key) i = (i + 1) & mask;
    Picture& at = store.table[i];
    if (at.key == 0) {
        at = picture_of(c, rest, vertical, align);
        at.key = key;
        ++store.count;
    }
    return at;
}

// Every plot replaces a pixel's colour, so painting a picture's bytes with their masks
// leaves the screen as plotting each of its pixels does; bytes off the screen are dropped.
// (x, y) is the origin pixel.
void paint(const Picture& pic, int x, int y, uint8_t color) {
    const int column = x >> 3; // also left of the screen: the byte holding x
    const bool inside = y + pic.top >= 0 && y + pic.bottom < vga::HEIGHT &&
                        column + pic.first >= 0 && column + pic.last < vga::BYTES_PER_LINE;
    const uint8_t* mask = store.masks.data() + pic.at;
    for (int row = y + pic.top; row <= y + pic.bottom; ++row)
        for (int col = column + pic.first; col <= column + pic.last; ++col, ++mask)
            if (*mask && (inside ||
                          (row >= 0 && row < vga::HEIGHT && col >= 0 && col < vga::BYTES_PER_LINE)))
                vga::paint_bits(row * vga::BYTES_PER_LINE + col, *mask, color);
}

} // namespace

void settextstyle(int font, int direction, int charsize_) {
    graphics.font = (font == TRIPLEX_FONT || font == SMALL_FONT) ? font : DEFAULT_FONT;
    graphics.direction = direction == VERT_DIR ? VERT_DIR : HORIZ_DIR;
    graphics.charsize = charsize_;
}

void settextjustify(int horiz, int vert) {
    graphics.horiz = horiz;
    graphics.vert = vert;
}

int textwidth(const char* textstring) {
    if (!textstring) return 0;
    if (const gfx::StrokeFont* f = stroke_font())
        return scaled(stroke_units(*f, textstring), scale());
    return 8 * charsize() * static_cast<int>(std::strlen(textstring));
}

int textheight(const char* textstring) {
    if (!textstring) return 0;
    if (const gfx::StrokeFont* f = stroke_font()) return scaled(f->bottom - f->top, scale());
    return 8 * charsize();
}

// The characters one after another along the writing; the bitmap font's pen moves by whole
// characters of 8 x 8 times the size pixels.
void outtextxy(int x, int y, const char* textstring) {
    if (!textstring || !*textstring) return;
    const Placement p = place(x, y, textwidth(textstring), textheight(textstring));
    const gfx::StrokeFont* f = stroke_font();
    const Ratio r = f ? scale() : Ratio{8 * charsize(), 1};
    const auto color = static_cast<uint8_t>(graphics.color & 15);
    int pen = 0; // font units along the writing
    for (const char* s = textstring; *s; ++s) {
        const auto c = static_cast<unsigned char>(*s);
        const int u = pen * r.num / r.den, rest = pen * r.num % r.den;
        paint(picture(c, rest, p.vertical, p.x(u) & 7), p.x(u), p.y(u), color);
        pen += f ? glyph_of(*f, c).advance : 1;
    }
}

// None of the library's operations moves the current position, so it stays where it is.
void outtext(const char* textstring) {
    outtextxy(graphics.cp_x, graphics.cp_y, textstring);
}
