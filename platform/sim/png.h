// 640 x 480 screenshots (640 x 640 with the keyboard strip below the screen) as 4-bit
// palette-indexed PNG files, palette in colour-number order, so that a test reads colour numbers
// straight from the file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// One colour number (0..15) per pixel, row by row.
using Screen = std::vector<uint8_t>;

// The screen, and the keyboard strip's rows below it when the machine has one.
Screen capture_screen();
// HEIGHT 0: as many rows as SCREEN holds.
bool write_png(const std::string& path, const Screen& screen, int width = 640, int height = 0);
// Reads a palette-indexed PNG of bit depth 4 or 8 back into colour numbers.
bool read_png(const std::string& path, Screen& screen, int& width, int& height);

} // namespace sim
