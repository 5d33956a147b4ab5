// The library draws arcs and ellipses in whole numbers (a PC without a coprocessor draws
// them too): every outline must light exactly the pixels of the floating-point reference
// below (angles by atan2 in degrees, the midpoint ellipse's decisions in doubles), over the
// arcs the screens draw, spans that wrap or end off the quarter turns, and many radii.
#include "ink.h"

#include <cmath>
#include <numbers>
#include <set>
#include <utility>

namespace {

using Pixels = std::set<std::pair<int, int>>;

struct ReferenceSpan {
    bool full;
    double start, end;
};

ReferenceSpan reference_span(int stangle, int endangle) {
    if (endangle - stangle >= 360 || endangle - stangle <= -360) return {true, 0, 0};
    const int s = ((stangle % 360) + 360) % 360, e = ((endangle % 360) + 360) % 360;
    if (s == e && stangle != endangle) return {true, 0, 0};
    return {false, static_cast<double>(s), static_cast<double>(e)};
}

// The outline's pixels as the reference finds them (thin lines, all on the screen).
Pixels reference(int cx, int cy, int stangle, int endangle, int rx, int ry) {
    Pixels out;
    const ReferenceSpan span = reference_span(stangle, endangle);
    auto point = [&](int dx, int dy) {
        if (!span.full) {
            const double u = rx ? static_cast<double>(dx) / rx : 0.0;
            const double v = ry ? static_cast<double>(-dy) / ry : 0.0;
            double a = std::atan2(v, u) * 180.0 / std::numbers::pi;
            if (a < 0) a += 360.0;
            const bool inside = span.start <= span.end ? (a >= span.start && a <= span.end)
                                                       : (a >= span.start || a <= span.end);
            if (!inside) return;
        }
        out.insert({cx + dx, cy + dy});
    };
    auto four = [&](int x, int y) {
        point(x, y);
        point(-x, y);
        point(x, -y);
        point(-x, -y);
    };
    if (rx == ry) {
        int x = 0, y = rx, d = 1 - rx;
        while (x <= y) {
            four(x, y);
            four(y, x);
            ++x;
            if (d < 0) {
                d += 2 * x + 1;
            } else {
                --y;
                d += 2 * (x - y) + 1;
            }
        }
        return out;
    }
    const double rx2 = static_cast<double>(rx) * rx, ry2 = static_cast<double>(ry) * ry;
    int x = 0, y = ry;
    double px = 0, py = 2 * rx2 * y, p = ry2 - rx2 * ry + 0.25 * rx2;
    while (px < py) {
        four(x, y);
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
        four(x, y);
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
    return out;
}

Pixels lit() {
    Pixels out;
    for (int y = 0; y < vga::HEIGHT; ++y)
        for (int x = 0; x < vga::WIDTH; ++x)
            if (vga::get_pixel(x, y) != BLACK) out.insert({x, y});
    return out;
}

class CurveReference : public GraphicsTest {};

TEST_F(CurveReference, ArcsLightTheReferencePixels) {
    const std::pair<int, int> spans[] = {{0, 180},  {180, 0},   {90, 269}, {269, 90},
                                         {45, 135}, {300, 30},  {0, 359},  {-30, 30},
                                         {10, 10},  {359, 361}, {1, 89},   {91, 271}};
    for (auto [from, to] : spans)
        for (int r = 0; r <= 120; r += (r < 30 ? 1 : 7)) {
            vga::clear_memory();
            setcolor(WHITE);
            arc(320, 240, from, to, r);
            ASSERT_EQ(lit(), reference(320, 240, from, to, r, r))
                << "arc " << from << " to " << to << ", radius " << r;
        }
}

TEST_F(CurveReference, EllipsesLightTheReferencePixels) {
    for (int rx = 0; rx <= 200; rx += (rx < 20 ? 1 : 13))
        for (int ry = 0; ry <= 200; ry += (ry < 20 ? 3 : 17)) {
            vga::clear_memory();
            setcolor(WHITE);
            ellipse(320, 240, 0, 360, rx, ry);
            ASSERT_EQ(lit(), reference(320, 240, 0, 360, rx, ry))
                << "ellipse " << rx << " x " << ry;
        }
}

} // namespace
