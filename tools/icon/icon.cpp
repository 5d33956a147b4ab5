// Draws the program's logo tile with its own graphics code and writes it as a square desktop
// icon:  takorin-icon SIZE OUTPUT.png
// Sizes of 101 px and more show the 101 x 101 tile at the largest whole scale that fits,
// every pixel a crisp square, centred on a transparent ground; smaller sizes take each
// pixel's most frequent colour of the tile area it covers, or a thin line crossing it.
#include "platform/graphics.h"
#include "platform/sim/png.h"
#include "platform/sim/sim.h"
#include "platform/vga_memory.h"
#include "takorin/practice/tr3.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <zlib.h>

using namespace takorin;

namespace {

constexpr int TILE = 101;     // the tile's rectangle runs from x to x + 100
constexpr uint8_t GROUND = 1; // blue, never a colour of the tile: the transparent ground

sim::Screen draw_tile() {
    sim::reset();
    sim::machine.echo_stdout = false;
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    draw_logo(0, 0, 18, 62); // as on the practice screen
    sim::Screen tile(TILE * TILE);
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x)
            tile[static_cast<size_t>(y * TILE + x)] = vga::get_pixel(x, y);
    return tile;
}

sim::Screen icon(const sim::Screen& tile, int size) {
    sim::Screen out(static_cast<size_t>(size * size), GROUND);
    if (size >= TILE) {
        const int scale = size / TILE, offset = (size - TILE * scale) / 2;
        for (int y = 0; y < TILE * scale; ++y)
            for (int x = 0; x < TILE * scale; ++x)
                out[static_cast<size_t>((y + offset) * size + x + offset)] =
                    tile[static_cast<size_t>(y / scale * TILE + x / scale)];
        return out;
    }
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int count[16] = {};
            for (int ty = y * TILE / size; ty < (y + 1) * TILE / size; ++ty)
                for (int tx = x * TILE / size; tx < (x + 1) * TILE / size; ++tx)
                    ++count[tile[static_cast<size_t>(ty * TILE + tx)] & 15];
            int best = 0;
            for (int c = 1; c < 16; ++c)
                if (count[c] > count[best]) best = c;
            // Thin lines (the letters and the stroke, the tile's outlines) would vanish in
            // the reduction: where one crosses a pixel, it takes that pixel.
            if (count[YELLOW])
                best = YELLOW;
            else if (count[DARKGRAY])
                best = DARKGRAY;
            out[static_cast<size_t>(y * size + x)] = static_cast<uint8_t>(best);
        }
    return out;
}

// Marks the ground transparent: a tRNS chunk (alpha of colours 0 and 1) before the image
// data.
bool add_transparency(const char* path) {
    std::string png;
    {
        std::ifstream in(path, std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const size_t idat = png.find("IDAT");
    if (idat == std::string::npos || idat < 4) return false;
    std::string chunk = std::string("\0\0\0\2tRNS\xFF\0", 10);
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(chunk.data() + 4), 6);
    for (int s = 24; s >= 0; s -= 8) chunk += static_cast<char>(crc >> s & 0xFF);
    png.insert(idat - 4, chunk);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << png;
    return static_cast<bool>(out.flush());
}

} // namespace

int main(int argc, char** argv) {
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: takorin-icon SIZE(16-1024) OUTPUT.png\n");
        return 2;
    }
    if (!sim::write_png(argv[2], icon(draw_tile(), size), size, size) ||
        !add_transparency(argv[2])) {
        std::fprintf(stderr, "takorin-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
