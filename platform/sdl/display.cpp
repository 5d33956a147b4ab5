// The window: the 640 x 480 VGA surface, integer-scaled and letterboxed.
#include "platform/backend.h"
#include "platform/sdl/sdl.h"
#include "platform/vga.h"

#include <algorithm>

namespace sdl {

DisplayState display;

namespace {

// The sixteen colours of the VGA default palette, as 0xRRGGBB.
constexpr uint32_t palette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                  0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                  0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Room left on the desktop for the window's title bar and frame.
constexpr int FRAME_ALLOWANCE = 40;

// The largest whole scale at which the window fits the desktop, at least 2.
int initial_scale() {
    SDL_Rect usable{};
    const int index = 0;
    if (SDL_GetDisplayUsableBounds(index, &usable) != 0) return 2;
    const int by_width = usable.w / vga::WIDTH;
    const int by_height = (usable.h - FRAME_ALLOWANCE) / vga::HEIGHT;
    return std::max(2, std::min(by_width, by_height));
}

// Display memory to the texture; after close_display the screen is black, as text mode
// would leave the window.
void fill_texture() {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(display.texture, nullptr, &pixels, &pitch) != 0) return;
    for (int y = 0; y < vga::HEIGHT; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
        if (!display.graphics) {
            std::fill(row, row + vga::WIDTH, 0xFF000000u);
            continue;
        }
        for (int xb = 0; xb < vga::BYTES_PER_LINE; ++xb) {
            const int offset = y * vga::BYTES_PER_LINE + xb;
            const uint8_t p0 = vga::adapter.plane[0][offset], p1 = vga::adapter.plane[1][offset],
                          p2 = vga::adapter.plane[2][offset], p3 = vga::adapter.plane[3][offset];
            for (int bit = 0; bit < 8; ++bit) {
                const int shift = 7 - bit;
                const unsigned color = ((p0 >> shift) & 1u) | (((p1 >> shift) & 1u) << 1) |
                                       (((p2 >> shift) & 1u) << 2) | (((p3 >> shift) & 1u) << 3);
                row[xb * 8 + bit] = 0xFF000000u | palette[color];
            }
        }
    }
    SDL_UnlockTexture(display.texture);
}

void present() {
    fill_texture();
    SDL_SetRenderDrawColor(display.renderer, 0, 0, 0, 255);
    SDL_RenderClear(display.renderer);
    SDL_RenderCopy(display.renderer, display.texture, nullptr, nullptr);
    SDL_RenderPresent(display.renderer);
    vga::adapter.dirty = false;
    display.redraw = false;
    display.last_present = SDL_GetTicks64();
}

bool pending() {
    return display.window && (display.redraw || (display.graphics && vga::adapter.dirty));
}

void destroy() {
    if (display.texture) SDL_DestroyTexture(display.texture);
    if (display.renderer) SDL_DestroyRenderer(display.renderer);
    if (display.window) SDL_DestroyWindow(display.window);
    display.texture = nullptr;
    display.renderer = nullptr;
    display.window = nullptr;
}

// SDL falls back on drivers that draw nowhere; without a request for one of them, that
// means there is no display.
bool real_display() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked && *asked) return true;
    for (const char* nowhere : {"offscreen", "dummy", "evdev"})
        if (SDL_strcmp(driver, nowhere) == 0) return false;
    return true;
}

bool create_window() {
    const int scale = initial_scale();
    display.window =
        SDL_CreateWindow("TAKORIN", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         vga::WIDTH * scale, vga::HEIGHT * scale, SDL_WINDOW_RESIZABLE);
    if (!display.window) return false;
    SDL_SetWindowMinimumSize(display.window, vga::WIDTH, vga::HEIGHT);
    display.renderer = SDL_CreateRenderer(display.window, -1, 0);
    if (!display.renderer)
        display.renderer = SDL_CreateRenderer(display.window, -1, SDL_RENDERER_SOFTWARE);
    if (!display.renderer) return false;
    SDL_RenderSetLogicalSize(display.renderer, vga::WIDTH, vga::HEIGHT);
    SDL_RenderSetIntegerScale(display.renderer, SDL_TRUE);
    display.texture = SDL_CreateTexture(display.renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STREAMING, vga::WIDTH, vga::HEIGHT);
    return display.texture != nullptr;
}

} // namespace

void present_if_due() {
    if (!pending()) return;
    if (SDL_GetTicks64() - display.last_present < FRAME_MS) return;
    present();
}

std::optional<uint32_t> present_due_in() {
    if (!pending()) return std::nullopt;
    const uint64_t since = SDL_GetTicks64() - display.last_present;
    return since >= FRAME_MS ? 0u : static_cast<uint32_t>(FRAME_MS - since);
}

void close_window() {
    destroy();
    if (display.video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    display.video = false;
    display.graphics = false;
}

} // namespace sdl

namespace backend {
using sdl::display;

bool open_display() {
    if (!display.window) {
        if (!display.video) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
            display.video = true;
        }
        if (!sdl::real_display() || !sdl::create_window()) {
            sdl::close_window();
            return false;
        }
        // Keys are read by position; no input method should compose text from them.
        SDL_StopTextInput();
        sdl::take_host_state();
        // The speaker comes with the machine's screen: a run that ends with "no graphics"
        // never touches the sound system.
        static bool audio_opened = false;
        if (!audio_opened) {
            audio_opened = true;
            sdl::open_audio();
        }
    }
    display.graphics = true;
    display.redraw = true;
    SDL_ShowWindow(display.window);
    sdl::present();
    return true;
}

// The window stays, black, until the program ends: a key the program waits for after
// closing graphics can still be typed, and the close button still works.
void close_display() {
    if (!display.graphics) return;
    display.graphics = false;
    if (display.window) sdl::present();
}

} // namespace backend
