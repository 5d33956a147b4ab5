// The display: the 640 x 480 surface as RGBA pixels for the page's canvas, and the keyboard
// strip's 160 rows for the canvas below it, made only when the page asks for a frame and
// the picture changed since the last.
#include "platform/backend.h"
#include "platform/strip.h"
#include "platform/vga_memory.h"
#include "platform/web/web.h"

#include <algorithm>
#include <cstring>
#include <emscripten/emscripten.h>

namespace web {
namespace {

// A colour of the palette as RGBA bytes in memory order.
constexpr uint32_t rgba(uint32_t c) {
    return 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}

struct DisplayState {
    bool graphics = false; // between open_display and close_display
    bool changed = false;  // opened or closed since the last frame
    // Display memory as last shown, to find the rows that changed since.
    vga::Cell shown[vga::PLANE_SIZE] = {};
    bool shown_black = true;  // the canvas shows black (before graphics, after them)
    uint64_t shown_count = 0; // the display memory's change count when last shown
    uint32_t pixels[vga::WIDTH * vga::HEIGHT] = {};
};
DisplayState display;

// The strip as last shown: the page keeps it drawn whether it shows it or not.
constexpr int STRIP_CELLS = strip::HEIGHT * vga::BYTES_PER_LINE;
struct StripShown {
    vga::Cell shown[STRIP_CELLS] = {};
    bool fresh = true; // nothing shown yet
    uint64_t count = 0;
    uint32_t pixels[vga::WIDTH * strip::HEIGHT] = {};
};
StripShown strip_shown;

// Row Y of MEMORY into PIXELS as RGBA.
void fill_row(int y, const vga::Adapter& memory, uint32_t* pixels) {
    uint32_t* out = pixels + y * vga::WIDTH;
    for (int xb = 0; xb < vga::BYTES_PER_LINE; ++xb) {
        uint8_t colors[8];
        vga::byte_colors(y * vga::BYTES_PER_LINE + xb, colors, memory);
        for (uint8_t color : colors) *out++ = rgba(vga::PALETTE[color]);
    }
}

bool strip_changed() {
    return vga::strip_changes.count != strip_shown.count;
}

} // namespace

// The rows of a frame: pixels holds the whole picture (the screen, the strip); each run
// (first row, count) is new, the rows between runs as the canvas shows them already. (A
// moving arrow and a face far below it are two short runs, not the stretch between them.)
struct Frame {
    const uint32_t* pixels;
    int32_t runs;
    int32_t run[vga::HEIGHT]; // first, count; at most every other row is a run
};
Frame frame;

namespace {

// The rows of MEMORY (HEIGHT of them) that differ from SHOWN, or all of them, as RGBA into
// PIXELS and as runs into OUT; SHOWN is then the same as MEMORY. Null when no row changed.
const Frame* changed_rows(Frame& out, int height, const vga::Adapter& memory, vga::Cell* shown,
                          bool all, uint32_t* pixels) {
    out.pixels = pixels;
    out.runs = 0;
    for (int y = 0; y < height; ++y) {
        const int offset = y * vga::BYTES_PER_LINE;
        if (!all && std::memcmp(&shown[offset], &memory.cell[offset],
                                vga::BYTES_PER_LINE * sizeof(vga::Cell)) == 0)
            continue;
        fill_row(y, memory, pixels);
        int32_t* run = out.run + 2 * out.runs; // the next run, after the last
        if (out.runs > 0 && run[-2] + run[-1] == y) {
            ++run[-1];
        } else {
            run[0] = y;
            run[1] = 1;
            ++out.runs;
        }
    }
    std::memcpy(shown, memory.cell, height * vga::BYTES_PER_LINE * sizeof(vga::Cell));
    return out.runs > 0 ? &out : nullptr;
}

} // namespace

bool screen_changed() {
    return display.changed || (display.graphics && vga::changes.count != display.shown_count) ||
           strip_changed();
}

void request_frame_if_changed() {
    if (screen_changed()) web_request_frame();
}

} // namespace web

// The page's animation frame: the rows to show, or null when nothing changed.
extern "C" EMSCRIPTEN_KEEPALIVE const web::Frame* web_frame() {
    using web::display;
    if (!display.changed && !(display.graphics && vga::changes.count != display.shown_count))
        return nullptr;
    display.changed = false;
    display.shown_count = vga::changes.count;
    web::Frame& frame = web::frame;
    if (!display.graphics) {
        if (display.shown_black) return nullptr;
        std::fill(display.pixels, display.pixels + vga::WIDTH * vga::HEIGHT, web::rgba(0));
        display.shown_black = true;
        frame.pixels = display.pixels;
        frame.run[0] = 0;
        frame.run[1] = vga::HEIGHT;
        frame.runs = 1;
        return &frame;
    }
    const bool all = display.shown_black;
    display.shown_black = false;
    return web::changed_rows(frame, vga::HEIGHT, vga::adapter, display.shown, all, display.pixels);
}

// The strip's animation frame, as web_frame's: its new rows, or null when none changed.
extern "C" EMSCRIPTEN_KEEPALIVE const web::Frame* web_strip_frame() {
    using web::strip_shown;
    if (!web::strip_changed()) return nullptr;
    strip_shown.count = vga::strip_changes.count;
    static web::Frame frame;
    const bool all = strip_shown.fresh;
    strip_shown.fresh = false;
    return web::changed_rows(frame, strip::HEIGHT, vga::strip_memory, strip_shown.shown, all,
                             strip_shown.pixels);
}

namespace backend {

bool open_display() {
    web::display.graphics = true;
    web::display.changed = true;
    return true;
}

// The canvas goes black, as text mode leaves the screen; it stays for the end line.
void close_display() {
    if (!web::display.graphics) return;
    web::display.graphics = false;
    web::display.changed = true;
}

// The page keeps the strip drawn whether it shows it or not.
bool has_strip() {
    return true;
}

} // namespace backend
