// Circles, arcs and ellipses. Angles are degrees counter-clockwise from 3 o'clock; a
// partial outline runs from the start angle to the end angle, wrapping through 360.
// Pixels are square in the 640 x 480 mode, so circles need no aspect correction.
#include "platform/graphics/state.h"

#include <cmath>
#include <numbers>

using gfx::graphics;

namespace {

struct Span {
    bool full;
    double start, end; // 0 <= start, end < 360
};

Span span_of(int stangle, int endangle) {
    if (endangle - stangle >= 360 || endangle - stangle <= -360) return {true, 0, 0};
    const int s = ((stangle % 360) + 360) % 360;
    const int e = ((endangle % 360) + 360) % 360;
    if (s == e && stangle != endangle) return {true, 0, 0};
    return {false, static_cast<double>(s), static_cast<double>(e)};
}

// One outline point (dx, dy) from the centre, dy growing downward, on an ellipse with
// radii rx and ry: drawn when its angle lies on the span.
struct Outline {
    int cx, cy, rx, ry;
    Span span;

    void point(int dx, int dy) const {
        if (!span.full) {
            // The angle of the point on the unit circle the ellipse is stretched from.
            const double u = rx ? static_cast<double>(dx) / rx : 0.0;
            const double v = ry ? static_cast<double>(-dy) / ry : 0.0;
            double a = std::atan2(v, u) * 180.0 / std::numbers::pi;
            if (a < 0) a += 360.0;
            const bool inside = span.start <= span.end ? (a >= span.start && a <= span.end)
                                                       : (a >= span.start || a <= span.end);
            if (!inside) return;
        }
        const int x = cx + dx, y = cy + dy;
        gfx::plot(x, y, graphics.color);
        if (graphics.thickness == THICK_WIDTH) {
            gfx::plot(x - 1, y, graphics.color);
            gfx::plot(x + 1, y, graphics.color);
            gfx::plot(x, y - 1, graphics.color);
            gfx::plot(x, y + 1, graphics.color);
        }
    }
    void four(int x, int y) const {
        point(x, y);
        point(-x, y);
        point(x, -y);
        point(-x, -y);
    }
};

// Midpoint circle: eight symmetric octants.
void circle_outline(const Outline& o, int r) {
    int x = 0, y = r, d = 1 - r;
    while (x <= y) {
        o.four(x, y);
        o.four(y, x);
        ++x;
        if (d < 0) {
            d += 2 * x + 1;
        } else {
            --y;
            d += 2 * (x - y) + 1;
        }
    }
}

// Midpoint ellipse: the flat region near the top and bottom, then the steep region.
void ellipse_outline(const Outline& o, int rx, int ry) {
    const double rx2 = static_cast<double>(rx) * rx, ry2 = static_cast<double>(ry) * ry;
    int x = 0, y = ry;
    double px = 0, py = 2 * rx2 * y;
    double p = ry2 - rx2 * ry + 0.25 * rx2;
    while (px < py) {
        o.four(x, y);
        ++x;
        px += 2 * ry2;
        if (p < 0) {
            p += ry2 + px;
        } else {
            --y;
            py -= 2 * rx2;
            p += ry2 + px - py;
        }
    }
    p = ry2 * (x + 0.5) * (x + 0.5) + rx2 * (y - 1.0) * (y - 1.0) - rx2 * ry2;
    while (y >= 0) {
        o.four(x, y);
        --y;
        py -= 2 * rx2;
        if (p > 0) {
            p += rx2 - py;
        } else {
            ++x;
            px += 2 * ry2;
            p += rx2 - py + px;
        }
    }
}

void draw(int x, int y, int stangle, int endangle, int xradius, int yradius) {
    if (xradius < 0) xradius = -xradius;
    if (yradius < 0) yradius = -yradius;
    const Outline o{x, y, xradius, yradius, span_of(stangle, endangle)};
    if (xradius == yradius)
        circle_outline(o, xradius);
    else
        ellipse_outline(o, xradius, yradius);
}

} // namespace

void circle(int x, int y, int radius) {
    draw(x, y, 0, 360, radius, radius);
}

void arc(int x, int y, int stangle, int endangle, int radius) {
    draw(x, y, stangle, endangle, radius, radius);
}

void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius) {
    draw(x, y, stangle, endangle, xradius, yradius);
}
