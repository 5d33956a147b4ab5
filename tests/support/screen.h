// Reading the pixels of a 640 x 480 screen: a captured one (sim::Screen, colour numbers
// row by row) or the one on the display now.
#pragma once
#include "platform/sim/sim.h"
#include "platform/vga_memory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

inline uint8_t at(const sim::Screen& s, int x, int y) {
    return s.at(static_cast<size_t>(y) * vga::WIDTH + static_cast<size_t>(x));
}

// How many pixels of colour c the rectangle (x1, y1)-(x2, y2) holds, both corners included.
inline int count(const sim::Screen& s, int x1, int y1, int x2, int y2, uint8_t c) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += at(s, x, y) == c;
    return n;
}

// The colours of the rectangle (x1, y1)-(x2, y2), both corners included, row by row.
inline std::vector<uint8_t> area(const sim::Screen& s, int x1, int y1, int x2, int y2) {
    std::vector<uint8_t> out;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) out.push_back(at(s, x, y));
    return out;
}

// The same of the display as it is now.
inline std::vector<uint8_t> area(int x1, int y1, int x2, int y2) {
    std::vector<uint8_t> out;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) out.push_back(vga::get_pixel(x, y));
    return out;
}

// How many pixels of the two screens differ (every pixel when their sizes do).
inline size_t differing_pixels(const sim::Screen& a, const sim::Screen& b) {
    if (a.size() != b.size()) return std::max(a.size(), b.size());
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}
