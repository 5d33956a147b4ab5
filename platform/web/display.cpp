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

void fill_row(int y) {
    fill_row(y, vga::adapter, display.pixels);
}

bool strip_changed() {
    return vga::strip_changes.count != strip_shown.count;
}

bool row_changed(int y) {
    const int offset = y * vga::BYTES_PER_LINE;
    return std::memcmp(&display.shown[offset], &vga::adapter.cell[offset],
                       vga::BYTES_PER_LINE * sizeof(vga::Cell)) != 0;
}

} // namespace

// The rows of a frame: pixels holds the whole screen, rows first to first + count - 1 new.
struct Frame {
    const uint32_t* pixels;
    int32_t first;
    int32_t count;
};
Frame frame;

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
    int first = vga::HEIGHT, last = -1;
    if (!display.graphics) {
        if (display.shown_black) return nullptr;
        std::fill(display.pixels, display.pixels + vga::WIDTH * vga::HEIGHT, web::rgba(0));
        display.shown_black = true;
        first = 0;
        last = vga::HEIGHT - 1;
    } else {
        for (int y = 0; y < vga::HEIGHT; ++y) {
            if (!display.shown_black && !web::row_changed(y)) continue;
            web::fill_row(y);
            first = std::min(first, y);
            last = y;
        }
        std::memcpy(display.shown, vga::adapter.cell, sizeof display.shown);
        display.shown_black = false;
        if (last < 0) return nullptr;
    }
    web::frame = {display.pixels, first, last - first + 1};
    return &web::frame;
}

// The strip's animation frame, as web_frame's: its new rows, or null when none changed.
extern "C" EMSCRIPTEN_KEEPALIVE const web::Frame* web_strip_frame() {
    using web::strip_shown;
    if (!web::strip_changed()) return nullptr;
    strip_shown.count = vga::strip_changes.count;
    int first = strip::HEIGHT, last = -1;
    for (int y = 0; y < strip::HEIGHT; ++y) {
        const int offset = y * vga::BYTES_PER_LINE;
        if (!strip_shown.fresh &&
            std::memcmp(&strip_shown.shown[offset], &vga::strip_memory.cell[offset],
                        vga::BYTES_PER_LINE * sizeof(vga::Cell)) == 0)
            continue;
        web::fill_row(y, vga::strip_memory, strip_shown.pixels);
        first = std::min(first, y);
        last = y;
    }
    std::memcpy(strip_shown.shown, vga::strip_memory.cell, sizeof strip_shown.shown);
    strip_shown.fresh = false;
    if (last < 0) return nullptr;
    static web::Frame frame;
    frame = {strip_shown.pixels, first, last - first + 1};
    return &frame;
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
