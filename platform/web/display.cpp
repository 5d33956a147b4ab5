// The display: the 640 x 480 surface as RGBA pixels for the page's canvas, made only when
// the page asks for a frame and the surface changed since the last.
#include "platform/backend.h"
#include "platform/vga.h"
#include "platform/web/web.h"

#include <algorithm>
#include <emscripten/emscripten.h>

namespace web {
namespace {

// The sixteen colours of the VGA default palette, as RGBA bytes in memory order.
constexpr uint32_t rgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                              0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                              0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
constexpr uint32_t rgba(uint32_t c) {
    return 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}

struct DisplayState {
    bool graphics = false; // between open_display and close_display
    bool changed = false;  // opened or closed since the last frame
    uint32_t pixels[vga::WIDTH * vga::HEIGHT] = {};
};
DisplayState display;

void fill_pixels() {
    uint32_t* out = display.pixels;
    if (!display.graphics) {
        std::fill(out, out + vga::WIDTH * vga::HEIGHT, rgba(0));
        return;
    }
    for (int offset = 0; offset < vga::PLANE_SIZE; ++offset) {
        const uint8_t p0 = vga::adapter.plane[0][offset], p1 = vga::adapter.plane[1][offset],
                      p2 = vga::adapter.plane[2][offset], p3 = vga::adapter.plane[3][offset];
        for (int shift = 7; shift >= 0; --shift) {
            const unsigned color = ((p0 >> shift) & 1u) | (((p1 >> shift) & 1u) << 1) |
                                   (((p2 >> shift) & 1u) << 2) | (((p3 >> shift) & 1u) << 3);
            *out++ = rgba(rgb[color]);
        }
    }
}

} // namespace

void request_frame_if_changed() {
    if (display.changed || (display.graphics && vga::adapter.dirty)) web_request_frame();
}

} // namespace web

// The page's animation frame: the pixels to show, or null when nothing changed.
extern "C" EMSCRIPTEN_KEEPALIVE const uint32_t* web_frame() {
    using web::display;
    if (!display.changed && !(display.graphics && vga::adapter.dirty)) return nullptr;
    web::fill_pixels();
    display.changed = false;
    vga::adapter.dirty = false;
    return display.pixels;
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

} // namespace backend
