#include "platform/sdl/x11_window.h"

#ifdef TAKORIN_NO_X11
// Built without the X headers: the window always uses SDL's surface and event wait.
namespace x11win {
bool attach(SDL_Window*) {
    return false;
}
void detach() {}
bool attached() {
    return false;
}
int slice_rows(int) {
    return 1;
}
int stride(int width) {
    return width;
}
uint32_t* image(int, int) {
    return nullptr;
}
void put(int, int, int, int) {}
void black(int, int, int, int) {}
void flush() {}
bool wait(int) {
    return false;
}
} // namespace x11win
#else

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <poll.h>
#include <vector>

namespace x11win {
namespace {

// An image slice of at most this many pixels (64 KB at 4 bytes each).
constexpr int SLICE_PIXELS = 16384;

struct X11State {
    Display* display = nullptr;
    Window window = 0;
    GC gc = nullptr;
    Visual* visual = nullptr;
    int depth = 0;
    std::vector<uint32_t> pixels;
    XImage* image = nullptr; // one image header for every slice, over PIXELS
    bool unsent = false;     // requests of ours wait in Xlib's buffer
};
X11State x;

// 0xRRGGBB in the low 24 bits of a 32-bit pixel, as the window's visual must take it. SDL
// gives a DirectColor visual identity ramps, so that it takes the same pixels.
bool usable_visual(Display* display, const XWindowAttributes& a) {
    if (!a.visual || (a.visual->c_class != TrueColor && a.visual->c_class != DirectColor) ||
        a.depth < 24)
        return false;
    if (a.visual->red_mask != 0xFF0000 || a.visual->green_mask != 0xFF00 ||
        a.visual->blue_mask != 0xFF)
        return false;
    int n = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &n);
    bool ok = false;
    for (int i = 0; i < n; ++i)
        if (formats[i].depth == a.depth) ok = formats[i].bits_per_pixel == 32;
    if (formats) XFree(formats);
    return ok;
}

} // namespace

bool attach(SDL_Window* window) {
    detach();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    XWindowAttributes a{};
    if (!display || !XGetWindowAttributes(display, info.info.x11.window, &a) ||
        !usable_visual(display, a))
        return false;
    x.display = display;
    x.window = info.info.x11.window;
    x.visual = a.visual;
    x.depth = a.depth;
    x.gc = XCreateGC(display, x.window, 0, nullptr);
    x.image = XCreateImage(display, x.visual, static_cast<unsigned>(x.depth), ZPixmap, 0, nullptr,
                           1, 1, 32, 0);
    if (!x.image) {
        detach();
        return false;
    }
    // The pixels are in this machine's byte order; Xlib turns them round for a server that
    // wants the other.
    x.image->byte_order = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? LSBFirst : MSBFirst;
    // The window is redrawn by us on every exposure: the server need not clear it first.
    XSetWindowBackgroundPixmap(display, x.window, None);
    return true;
}

void detach() {
    if (x.image) XDestroyImage(x.image); // its data is ours, and unset between slices
    if (x.gc) XFreeGC(x.display, x.gc);
    x = X11State{};
}

bool attached() {
    return x.display != nullptr;
}

int slice_rows(int width) {
    return std::max(1, SLICE_PIXELS / std::max(1, width));
}

int stride(int width) {
    return width;
}

uint32_t* image(int width, int rows) {
    const size_t need = static_cast<size_t>(stride(width)) * static_cast<size_t>(rows);
    if (x.pixels.size() < need) x.pixels.resize(need); // grown, never filled again
    return x.pixels.data();
}

void put(int left, int top, int width, int rows) {
    x.unsent = true;
    XImage* img = x.image; // every slice has the same header but for its size
    img->width = width;
    img->height = rows;
    img->bytes_per_line = stride(width) * 4;
    img->data = reinterpret_cast<char*>(x.pixels.data());
    XPutImage(x.display, x.window, x.gc, img, 0, 0, left, top, static_cast<unsigned>(width),
              static_cast<unsigned>(rows));
    img->data = nullptr;
}

void black(int left, int top, int width, int height) {
    if (width <= 0 || height <= 0) return;
    XSetForeground(x.display, x.gc, BlackPixel(x.display, DefaultScreen(x.display)));
    XFillRectangle(x.display, x.window, x.gc, left, top, static_cast<unsigned>(width),
                   static_cast<unsigned>(height));
    x.unsent = true;
}

void flush() {
    XFlush(x.display);
    x.unsent = false;
}

bool wait(int timeout_ms) {
    // A flush also reads what the server has sent; SDL flushes its own requests.
    if (x.unsent) flush();
    if (XEventsQueued(x.display, QueuedAlready) > 0) return true;
    pollfd p{ConnectionNumber(x.display), POLLIN, 0};
    return poll(&p, 1, timeout_ms) != 0;
}

} // namespace x11win
#endif
