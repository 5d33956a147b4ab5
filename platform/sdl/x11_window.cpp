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

// Xlib's request buffer, as the input and shape extensions write their requests into it: an
// image is converted straight into its request there. It defines min and max as macros.
#include <X11/Xlibint.h>
#undef min
#undef max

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
    XImage* image = nullptr;   // one image header for every slice, over PIXELS
    bool unsent = false;       // requests of ours wait in Xlib's buffer
    bool native_order = false; // the server takes images in this machine's byte order
    // The request of the image being converted in Xlib's buffer (the display locked until it
    // is put), or none: then the image is converted into PIXELS and handed to XPutImage.
    xPutImageReq* request = nullptr;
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
    x.native_order = ImageByteOrder(display) == x.image->byte_order;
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
    return x.request ? width : width + 1;
}

uint32_t* image(int width, int rows) {
    // Straight into Xlib's buffer when the request fits there (sent first if need be).
    const long bytes = static_cast<long>(width) * rows * 4;
    Display* dpy = x.display; // the name that Xlib's request macros use
    if (x.native_order && bytes + sz_xPutImageReq <= dpy->bufmax - dpy->buffer) {
        LockDisplay(dpy);
        if (bytes + sz_xPutImageReq > dpy->bufmax - dpy->bufptr) _XSend(dpy, nullptr, 0);
        FlushGC(dpy, x.gc);
        GetReq(PutImage, x.request);
        return reinterpret_cast<uint32_t*>(dpy->bufptr);
    }
    const size_t need = static_cast<size_t>(stride(width)) * static_cast<size_t>(rows);
    if (x.pixels.size() < need) x.pixels.resize(need); // grown, never filled again
    return x.pixels.data();
}

void put(int left, int top, int width, int rows) {
    x.unsent = true;
    if (xPutImageReq* req = x.request) {
        Display* dpy = x.display; // the name that Xlib's request macros use
        req->drawable = static_cast<CARD32>(x.window);
        req->gc = static_cast<CARD32>(x.gc->gid);
        req->width = static_cast<CARD16>(width);
        req->height = static_cast<CARD16>(rows);
        req->dstX = static_cast<INT16>(left);
        req->dstY = static_cast<INT16>(top);
        req->format = ZPixmap;
        req->leftPad = 0;
        req->depth = static_cast<CARD8>(x.depth);
        req->length = static_cast<CARD16>(req->length + width * rows);
        dpy->bufptr += static_cast<long>(width) * rows * 4;
        x.request = nullptr;
        UnlockDisplay(dpy);
        SyncHandle();
        return;
    }
    // Rows one pixel longer than the image: Xlib then copies them into its output buffer,
    // where the images of a frame wait to go out together, instead of writing each image to
    // the server at once. Every slice has the same header but for its size.
    XImage* img = x.image;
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
