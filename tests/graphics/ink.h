// Helpers of the graphics tests: a started graphics screen and the box around its ink.
#pragma once
#include "platform/graphics.h"
#include "platform/sim/sim.h"
#include "platform/vga_memory.h"
#include "support/machine.h"
#include "support/screen.h"

#include <gtest/gtest.h>

#include <ostream>

struct Box {
    int left = vga::WIDTH, top = vga::HEIGHT, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
};

inline std::ostream& operator<<(std::ostream& os, const Box& b) {
    if (b.empty()) return os << "(no ink)";
    return os << "(" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
}

// The box around every pixel that is not BLACK.
inline Box ink() {
    Box b;
    for (int y = 0; y < vga::HEIGHT; ++y)
        for (int x = 0; x < vga::WIDTH; ++x)
            if (vga::get_pixel(x, y) != BLACK) {
                if (x < b.left) b.left = x;
                if (x > b.right) b.right = x;
                if (y < b.top) b.top = y;
                if (y > b.bottom) b.bottom = y;
            }
    return b;
}

// Whether the ink lies within the bounds, both edges included.
inline ::testing::AssertionResult within(const Box& ink, const Box& bounds) {
    if (ink.left >= bounds.left && ink.top >= bounds.top && ink.right <= bounds.right &&
        ink.bottom <= bounds.bottom)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "ink " << ink << " outside " << bounds;
}

inline int count_ink() {
    int n = 0;
    for (int y = 0; y < vga::HEIGHT; ++y)
        for (int x = 0; x < vga::WIDTH; ++x) n += vga::get_pixel(x, y) != BLACK;
    return n;
}

using test_sim::GraphicsTest;
