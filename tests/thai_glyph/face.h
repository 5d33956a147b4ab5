// The delivered font file, read straight into the two face blocks, and the ink of its cells.
#pragma once
#include "takorin/thai/font.h"
#include "takorin/thai/glyph.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

using namespace takorin;

namespace face {

// A line as the practice screen draws one: pen at its left x, the neighbours of each
// character handed over; character i in colour i + 1. Returns the pen after it.
inline Pen draw_line(Pen pen, const std::vector<uint8_t>& text, int16_t x, int16_t y) {
    pen.char_x = x;
    pen.rear_char = 0;
    pen.chlevel0 = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t front = i + 1 < text.size() ? text[i + 1] : 0;
        const uint8_t rear = i > 0 ? text[i - 1] : 0;
        pen = Dis_char(pen, text[i], rear, front, y, static_cast<int16_t>(i + 1));
    }
    return pen;
}

inline std::vector<uint8_t> file() {
    std::ifstream in(std::string(TAKORIN_DATA) + "/takorin.fon", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The two face blocks, at the sizes the loader allocates, filled from the file.
struct Blocks {
    std::vector<uint8_t> big = std::vector<uint8_t>(61500, 0);
    std::vector<uint8_t> small = std::vector<uint8_t>(12500, 0);
    Blocks() {
        const auto f = file();
        if (f.size() < static_cast<size_t>(FONT_FILE_LENGTH)) return;
        std::copy_n(f.begin() + FONT_HEADER_LENGTH, BIG_FACE_BYTES, big.begin());
        std::copy_n(f.begin() + 2 * FONT_HEADER_LENGTH + BIG_FACE_BYTES, SMALL_FACE_BYTES,
                    small.begin());
    }
};

struct Geometry {
    bool is_big;
    int high, bytes;
    int half_rows() const { return high / 2; }
    int half_bytes() const { return bytes / 2; }
};
constexpr Geometry BIG{true, 40, 6};
constexpr Geometry SMALL{false, 24, 2};

// Ink box of part of a cell: rows [r0, r1), columns [c0, c1); empty when no ink.
struct Box {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1; // inclusive
    bool empty() const { return right < 0; }
    int width() const { return right + 1; } // rightmost ink column + 1
    void add(int x, int y) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    void add(const Box& b) {
        if (b.empty()) return;
        add(b.left, b.top);
        add(b.right, b.bottom);
    }
    Box moved(int dx, int dy) const {
        if (empty()) return *this;
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
    bool operator==(const Box&) const = default;
};

inline void PrintTo(const Box& b, std::ostream* os) {
    if (b.empty())
        *os << "(no ink)";
    else
        *os << "(" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom << ")";
}

inline bool ink(const std::vector<uint8_t>& faceb, const Geometry& g, int code, int row, int col) {
    return faceb[static_cast<size_t>((row * 256 + code) * g.bytes + col / 8)] & (0x80 >> (col % 8));
}

inline Box box(const std::vector<uint8_t>& faceb, const Geometry& g, int code, int r0, int r1,
               int c0, int c1) {
    Box b;
    for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1; ++c)
            if (ink(faceb, g, code, r, c)) b.add(c, r);
    return b;
}

} // namespace face
