// Circles, arcs and ellipses. Angles are degrees counter-clockwise from 3 o'clock; a
// partial outline runs from the start angle to the end angle, wrapping through 360.
// Pixels are square in the 640 x 480 mode, so circles need no aspect correction.
#include "platform/graphics/state.h"

#include <cstdint>

using gfx::graphics;

namespace {

// Whole-number arithmetic only, so that a PC without a coprocessor draws the same outlines.

// sin(k degrees) for k = 0..359, times 2^30, worked out by the compiler.
struct SineTable {
    int32_t value[360];
    constexpr SineTable() : value{} {
        constexpr double pi = 3.14159265358979323846;
        for (int k = 0; k < 360; ++k) {
            // Reduced to a quarter turn, where the series converges at once.
            const int q = k % 180 > 90 ? 180 - k % 180 : k % 180;
            const double x = q * pi / 180, x2 = x * x;
            double term = x, sum = x;
            for (int n = 1; n < 12; ++n) {
                term *= -x2 / ((2 * n) * (2 * n + 1));
                sum += term;
            }
            const double v = (k >= 180 ? -sum : sum) * (1 << 30);
            value[k] = static_cast<int32_t>(v < 0 ? v - 0.5 : v + 0.5);
        }
    }
};
constexpr SineTable SINE{};
constexpr int32_t sine(int k) {
    return SINE.value[k];
}
constexpr int32_t cosine(int k) {
    return SINE.value[(k + 90) % 360];
}

// The half turn a direction lies in: 0 for angles [0, 180), 1 for [180, 360).
int half_of(int64_t u, int64_t v) {
    return v > 0 || (v == 0 && u >= 0) ? 0 : 1;
}

// The sign of (the angle of direction (u, v), in [0, 360)) - K degrees; (0, 0) is at 0.
int compare_angle(int64_t u, int64_t v, int k) {
    if (u == 0 && v == 0) return k == 0 ? 0 : -1;
    const int64_t c = cosine(k), s = sine(k);
    const int mine = half_of(u, v), theirs = half_of(c, s);
    if (mine != theirs) return mine < theirs ? -1 : 1;
    const int64_t cross = c * v - s * u; // > 0: (u, v) lies counter-clockwise of angle K
    return cross > 0 ? 1 : cross < 0 ? -1 : 0;
}

struct Span {
    bool full;
    int start, end; // 0 <= start, end < 360
};

Span span_of(int stangle, int endangle) {
    if (endangle - stangle >= 360 || endangle - stangle <= -360) return {true, 0, 0};
    const int s = ((stangle % 360) + 360) % 360;
    const int e = ((endangle % 360) + 360) % 360;
    if (s == e && stangle != endangle) return {true, 0, 0};
    return {false, s, e};
}

// One outline point (dx, dy) from the centre, dy growing downward, on an ellipse with
// radii rx and ry: drawn when its angle lies on the span.
struct Outline {
    int cx, cy, rx, ry;
    Span span;

    void point(int dx, int dy) const {
        if (!span.full) {
            // The direction of the point on the unit circle the ellipse is stretched from,
            // (dx / rx, -dy / ry), times rx * ry.
            const int64_t u = rx ? int64_t{dx} * (ry ? ry : 1) : 0;
            const int64_t v = ry ? -int64_t{dy} * (rx ? rx : 1) : 0;
            const bool after_start = compare_angle(u, v, span.start) >= 0;
            const bool before_end = compare_angle(u, v, span.end) <= 0;
            const bool inside =
                span.start <= span.end ? after_start && before_end : after_start || before_end;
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

// Midpoint ellipse: the flat region near the top and bottom, then the steep region. The
// decision values are kept four times over, so that their quarters and halves are whole.
void ellipse_outline(const Outline& o, int rx, int ry) {
    const int64_t rx2 = int64_t{rx} * rx, ry2 = int64_t{ry} * ry;
    int x = 0, y = ry;
    int64_t px = 0, py = 2 * rx2 * y;
    int64_t p = 4 * ry2 - 4 * rx2 * ry + rx2;
    while (px < py) {
        o.four(x, y);
        ++x;
        px += 2 * ry2;
        if (p < 0) {
            p += 4 * (ry2 + px);
        } else {
            --y;
            py -= 2 * rx2;
            p += 4 * (ry2 + px - py);
        }
    }
    p = ry2 * (2 * x + 1) * (2 * x + 1) + 4 * rx2 * (y - 1) * (y - 1) - 4 * rx2 * ry2;
    while (y >= 0) {
        o.four(x, y);
        --y;
        py -= 2 * rx2;
        if (p > 0) {
            p += 4 * (rx2 - py);
        } else {
            ++x;
            px += 2 * ry2;
            p += 4 * (rx2 - py + px);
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
