// 640 x 480 screenshots as 4-bit palette-indexed PNG files, palette in colour-number order,
// so that a test reads colour numbers straight from the file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// One colour number (0..15) per pixel, row by row.
using Screen = std::vector<uint8_t>;

Screen capture_screen();
bool write_png(const std::string& path, const Screen& screen, int width = 640, int height = 480);
// Reads a palette-indexed PNG of bit depth 4 or 8 back into colour numbers.
bool read_png(const std::string& path, Screen& screen, int& width, int& height);

} // namespace sim
