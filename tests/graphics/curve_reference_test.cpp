// The library draws arcs and ellipses in whole numbers (a PC without a coprocessor draws
// them too), stepping along the outline: every outline must light exactly the pixels of the
// reference below, which finds each column's or row's pixel afresh as the one nearest the
// curve and tells the angles by atan2 in degrees, over the arcs the screens draw, spans that
// wrap or end off the quarter turns, and many radii.
#include "ink.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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
    const int64_t a2 = int64_t{rx} * rx, b2 = int64_t{ry} * ry;
    if (rx == ry) {
        // Each column of the octant from the top to 45 degrees: the row nearest the circle
        // (no point of a column lies half-way, r*r - x*x being whole), then the octant's
        // mirror over the diagonal.
        for (int x = 0; x <= rx; ++x) {
            const int64_t room = a2 - int64_t{x} * x; // y*y on the circle
            int64_t y = static_cast<int64_t>(std::sqrt(static_cast<double>(room)));
            while (y * y > room) --y;
            while ((y + 1) * (y + 1) <= room) ++y;
            if ((2 * y + 1) * (2 * y + 1) < 4 * room) ++y; // nearer the row above
            if (x > y) break;
            four(x, static_cast<int>(y));
            four(static_cast<int>(y), x);
        }
        return out;
    }
    // The row nearest the ellipse in column X: the lowest row whose half-way point below,
    // y - 1/2, lies inside it (one on the curve is taken as outside).
    auto nearest_row = [&](int x) {
        int64_t y = ry;
        while (y > 0 && a2 * (2 * y - 1) * (2 * y - 1) >= 4 * b2 * (a2 - int64_t{x} * x)) --y;
        return static_cast<int>(y);
    };
    // The column nearest the ellipse in row Y: the first column whose half-way point to the
    // right, x + 1/2, lies outside it (one on the curve is taken as inside).
    auto nearest_column = [&](int y) {
        int64_t x = 0;
        while (ry > 0 && b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * y * y <= 4 * a2 * b2) ++x;
        return static_cast<int>(x);
    };
    // The flat part of the quarter, a pixel a column, while the pixel stands flatter than 45
    // degrees (b2 * x < a2 * y); then the steep part, a pixel a row down to the axis. Each
    // pixel is the nearest to the curve but a step at most from the one before, so that
    // the outline holds together where the parts meet.
    int x = 0, y = ry;
    while (b2 * x < a2 * y) {
        four(x, y);
        ++x;
        y = std::max(nearest_row(x), y - 1);
    }
    for (; y >= 0; --y) {
        four(x, y);
        if (y > 0) x = std::max(x, std::min(nearest_column(y - 1), x + 1));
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
