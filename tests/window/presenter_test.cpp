// window-presenter: the window shows exactly what display memory holds after every present,
// however display memory was written: bytes, rows, spans and large blocks in any raster
// colour, writes that put back what was there, looks at whether anything is new between
// presents. It runs as the program of the window backend, on SDL's offscreen driver (the
// window's own surface) or on an X server (the window's pixels read back from the server),
// and exits 1 at the first pixel that differs.
#include "platform/backend.h"
#include "platform/program.h"
#include "platform/sdl/sdl.h"
#include "platform/sdl/x11_window.h"
#include "platform/vga_memory.h"
#include "platform/vram.h"

#include <cstdio>
#include <cstring>
#include <random>

#ifdef TAKORIN_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace {

#ifdef TAKORIN_X11
// The window as the X server holds it, every pixel of every scaled picture pixel checked.
bool same_on_server(int round) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(sdl::display.window, &info)) {
        std::printf("FAIL: round %d: no X window behind the SDL window\n", round);
        return false;
    }
    Display* server = info.info.x11.display;
    const int s = sdl::display.scale;
    XImage* image = XGetImage(server, info.info.x11.window, sdl::display.left, sdl::display.top,
                              vga::WIDTH * s, vga::HEIGHT * s, AllPlanes, ZPixmap);
    if (!image) {
        std::printf("FAIL: round %d: the window could not be read\n", round);
        return false;
    }
    bool same = true;
    for (int y = 0; y < vga::HEIGHT * s && same; ++y)
        for (int x = 0; x < vga::WIDTH * s; ++x) {
            const uint32_t want = vga::PALETTE[vga::get_pixel(x / s, y / s)];
            const auto got = static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
            if (got != want) {
                std::printf("FAIL: round %d: window pixel (%d, %d) shows %06X, not %06X\n", round,
                            x, y, got, want);
                same = false;
                break;
            }
        }
    XDestroyImage(image);
    return same;
}
#endif

// The colour the window shows at picture pixel (x, y), as 0xRRGGBB.
uint32_t shown(SDL_Surface* surface, int x, int y) {
    const int s = sdl::display.scale;
    const int wx = sdl::display.left + x * s, wy = sdl::display.top + y * s;
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + wy * surface->pitch;
    uint32_t pixel = 0;
    std::memcpy(&pixel, row + wx * surface->format->BytesPerPixel,
                static_cast<size_t>(surface->format->BytesPerPixel));
    uint8_t r, g, b;
    SDL_GetRGB(pixel, surface->format, &r, &g, &b);
    return static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
}

// The window shows display memory; if not, the first pixel that differs is told.
bool same_picture(int round) {
#ifdef TAKORIN_X11
    if (x11win::attached()) return same_on_server(round);
#endif
    SDL_Surface* surface = SDL_GetWindowSurface(sdl::display.window);
    if (!surface) {
        std::printf("FAIL: no window surface\n");
        return false;
    }
    for (int y = 0; y < vga::HEIGHT; ++y)
        for (int x = 0; x < vga::WIDTH; ++x) {
            const uint32_t want = vga::PALETTE[vga::get_pixel(x, y)], got = shown(surface, x, y);
            if (got != want) {
                std::printf("FAIL: round %d: pixel (%d, %d) shows %06X, not %06X\n", round, x, y,
                            got, want);
                return false;
            }
        }
    return true;
}

} // namespace

int takorin_main() {
    sdl::display.nowhere_ok = true; // the offscreen driver's surface is what is checked
    if (!backend::open_display()) {
        std::printf("SKIP: no display\n");
        return 77;
    }
    std::mt19937 random(5);
    auto any = [&](unsigned n) { return static_cast<int>(random() % n); };
    for (int round = 0; round < 120; ++round) {
        for (int step = any(6); step > 0; --step) {
            vram::set_raster_colour(static_cast<uint8_t>(any(16)));
            const auto offset = static_cast<uint16_t>(any(vga::PLANE_SIZE));
            uint8_t masks[40];
            for (uint8_t& m : masks) m = static_cast<uint8_t>(any(4) ? random() : 0);
            switch (any(5)) {
            case 0: vram::masked_byte(offset, masks[0]); break;
            case 1:
                vram::masked_row(offset, static_cast<unsigned>(any(8)), masks, 1 + any(40));
                break;
            case 2: vram::fill_span(offset, 1 + any(30), masks[0], any(20), masks[1]); break;
            case 3: // now and then a block of up to 160 rows and 60 bytes, slices too large
                    // for Xlib's buffer among them
                if (any(4) == 0) vram::fill_span(offset, 1 + any(160), masks[0], any(60), masks[1]);
                break;
            default: // a byte written over with what it holds
                vram::set_raster_colour(vga::get_pixel(offset % 80 * 8, offset / 80));
                vram::masked_byte(offset, 0x80);
            }
        }
        if (any(3) == 0) sdl::picture_new();
        sdl::display.last_present = 0; // a frame has passed
        sdl::present_if_due();
        if (!same_picture(round)) return 1;
    }
    std::printf("the window showed display memory after all 120 presents\n");
    return 0;
}
