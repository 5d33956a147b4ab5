// Text: the 8 x 8 bitmap font and the stroked Triplex and Small fonts, horizontal or
// rotated a quarter turn counter-clockwise (reading upward).
//
// A text is laid out in its own frame: u along the writing, v down from the top of the
// character cell. The frame's box (textwidth x textheight) is placed on the screen by the
// justification, on the screen's axes, then each frame point is mapped into the box.
#include "platform/graphics/fonts.h"
#include "platform/graphics/state.h"

#include <cstring>

using gfx::graphics;

namespace {

// Scale of a stroked font per character size 1-10, as a fraction of its font units.
struct Ratio {
    int num, den;
};
constexpr Ratio TRIPLEX_SCALE[10] = {{2, 5}, {1, 2}, {5, 8}, {1, 1}, {4, 3},
                                     {5, 3}, {2, 1}, {8, 3}, {3, 1}, {10, 3}};
constexpr Ratio SMALL_SCALE[10] = {{1, 6}, {1, 5}, {1, 4}, {1, 3}, {2, 5},
                                   {1, 2}, {2, 3}, {5, 6}, {1, 1}, {7, 6}};

int charsize() {
    return graphics.charsize < 1 ? 1 : graphics.charsize > 10 ? 10 : graphics.charsize;
}

const gfx::StrokeFont* stroke_font() {
    if (graphics.font == TRIPLEX_FONT) return &gfx::triplex_font;
    if (graphics.font == SMALL_FONT) return &gfx::small_font;
    return nullptr;
}

Ratio scale() {
    return (graphics.font == TRIPLEX_FONT ? TRIPLEX_SCALE : SMALL_SCALE)[charsize() - 1];
}

// value * ratio, rounded to the nearest pixel (halves away from minus infinity).
int scaled(int value, Ratio r) {
    const int twice = 2 * value * r.num + r.den;
    const int den = 2 * r.den;
    return twice >= 0 ? twice / den : -((-twice + den - 1) / den);
}

const gfx::StrokeGlyph* glyph_of(const gfx::StrokeFont& f, unsigned char c) {
    if (c < gfx::FIRST_CODE || c > gfx::LAST_CODE) return nullptr;
    return &f.glyph[c - gfx::FIRST_CODE];
}

// Width in font units of a stroked text; codes without a glyph take the width of a blank.
int stroke_units(const gfx::StrokeFont& f, const char* s) {
    int units = 0;
    for (; *s; ++s) {
        const gfx::StrokeGlyph* g = glyph_of(f, static_cast<unsigned char>(*s));
        units += (g ? g : glyph_of(f, ' '))->advance;
    }
    return units;
}

// Maps frame points to the screen.
struct Placement {
    int left, top; // screen box
    int width, height;
    bool vertical;

    void plot(int u, int v) const {
        if (vertical)
            gfx::plot(left + v, top + height - 1 - u, graphics.color);
        else
            gfx::plot(left + u, top + v, graphics.color);
    }
    void line(int u1, int v1, int u2, int v2) const {
        if (vertical)
            gfx::thin_line(left + v1, top + height - 1 - u1, left + v2, top + height - 1 - u2,
                           graphics.color);
        else
            gfx::thin_line(left + u1, top + v1, left + u2, top + v2, graphics.color);
    }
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

void draw_bitmap(const Placement& p, const char* s) {
    const int n = charsize();
    for (int i = 0; *s; ++s, ++i) {
        const uint8_t* rows = gfx::default_font[static_cast<unsigned char>(*s)];
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col) {
                if (!(rows[row] & (0x80 >> col))) continue;
                for (int dv = 0; dv < n; ++dv)
                    for (int du = 0; du < n; ++du) p.plot((i * 8 + col) * n + du, row * n + dv);
            }
    }
}

// Strokes are always one pixel wide, whatever the line style.
void draw_strokes(const Placement& p, const gfx::StrokeFont& f, const char* s) {
    const Ratio r = scale();
    int pen = 0; // font units along the writing
    for (; *s; ++s) {
        const gfx::StrokeGlyph* g = glyph_of(f, static_cast<unsigned char>(*s));
        if (!g) g = glyph_of(f, ' ');
        int last_u = 0, last_v = 0;
        for (int k = 0; k < g->count; ++k) {
            const gfx::StrokePoint& pt = f.point[g->first + k];
            const int u = scaled(pen + pt.x, r), v = scaled(pt.y - f.top, r);
            if (!pt.move)
                p.line(last_u, last_v, u, v);
            else if (k + 1 == g->count || f.point[g->first + k + 1].move)
                p.plot(u, v);
            last_u = u;
            last_v = v;
        }
        pen += g->advance;
    }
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

void outtextxy(int x, int y, const char* textstring) {
    if (!textstring || !*textstring) return;
    const Placement p = place(x, y, textwidth(textstring), textheight(textstring));
    if (const gfx::StrokeFont* f = stroke_font())
        draw_strokes(p, *f, textstring);
    else
        draw_bitmap(p, textstring);
}

// None of the library's operations moves the current position, so it stays where it is.
void outtext(const char* textstring) {
    outtextxy(graphics.cp_x, graphics.cp_y, textstring);
}
