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
uint32_t* image(int, int, long) {
    return nullptr;
}
void put(int, int, int, int) {}
Sent sent() {
    return {};
}
void black(int, int, int, int) {}
void flush() {}
bool wait(int) {
    return false;
}
} // namespace x11win
#else

#include "platform/sdl/shm_ring.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstring>
#include <poll.h>
#include <vector>

#ifndef TAKORIN_NO_XSHM
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#endif

// Xlib's request buffer, as the input and shape extensions write their requests into it: an
// image is converted straight into its request there. It defines min and max as macros.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace x11win {
namespace {

// An image slice of at most this many pixels (64 KB at 4 bytes each).
constexpr int SLICE_PIXELS = 16384;
// Memory shared with the server for the images of the frames that a few seconds bring: a
// frame that a second's clocks change takes about 13 KB at scale 2, a typed key a few
// times as much. A larger area (a new screen, the whole window) goes over the connection,
// so that only the part that small frames use becomes resident.
constexpr size_t SHARED_BYTES = 512 * 1024;
constexpr long SHARED_AREA_PIXELS = SHARED_BYTES / 4 / 4;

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
    Sent sent;
#ifndef TAKORIN_NO_XSHM
    // On a server of this machine, images go in memory shared with it: the connection then
    // carries only their short requests, which is much of the cost of a frame at rest. The
    // segment's address is null when there is none.
    XShmSegmentInfo shared{};
    XImage* shared_image = nullptr; // one header for every image in it
    shm_ring::Ring ring;
    long shared_at = -1; // where the image being converted lies in it, or -1 when elsewhere
#endif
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

#ifndef TAKORIN_NO_XSHM
bool attach_failed = false;
int note_attach_error(Display*, XErrorEvent*) {
    attach_failed = true;
    return 0;
}

// A server reached through a local socket (":0", "unix:0"), not over the network: only such
// a server can read this machine's shared memory (a forwarded display, "localhost:10",
// cannot).
bool local_server() {
    const char* name = DisplayString(x.display);
    return name && (name[0] == ':' || std::strncmp(name, "unix:", 5) == 0);
}

// Memory shared with the server, if it takes it: an error, waited for here, says that it
// does not. Readable and writable by this user alone.
void share_memory() {
    if (!x.native_order || !local_server() || !XShmQueryExtension(x.display)) return;
    const int id = shmget(IPC_PRIVATE, SHARED_BYTES, IPC_CREAT | 0600);
    if (id < 0) return;
    void* at = shmat(id, nullptr, 0);
    if (at == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return;
    }
    x.shared.shmid = id;
    x.shared.shmaddr = static_cast<char*>(at);
    x.shared.readOnly = True;
    XSync(x.display, False); // errors of earlier requests go where they always went
    attach_failed = false;
    XErrorHandler before = XSetErrorHandler(note_attach_error);
    const bool attached = XShmAttach(x.display, &x.shared) && (XSync(x.display, False), true);
    XSetErrorHandler(before);
    // Removed as soon as both ends let go of it, however the program ends.
    shmctl(id, IPC_RMID, nullptr);
    if (attached && !attach_failed)
        x.shared_image = XShmCreateImage(x.display, x.visual, static_cast<unsigned>(x.depth),
                                         ZPixmap, nullptr, &x.shared, 1, 1);
    if (!x.shared_image) {
        if (attached && !attach_failed) XShmDetach(x.display, &x.shared);
        shmdt(at);
        x.shared = XShmSegmentInfo{};
        return;
    }
    shm_ring::reset(x.ring, SHARED_BYTES);
}

void unshare_memory() {
    if (!x.shared_image) return;
    x.shared_image->data = nullptr; // the segment's, detached below
    XDestroyImage(x.shared_image);
    XShmDetach(x.display, &x.shared); // after the requests that read it
    shmdt(x.shared.shmaddr);
}
#endif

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
#ifndef TAKORIN_NO_XSHM
    share_memory();
#endif
    return true;
}

void detach() {
#ifndef TAKORIN_NO_XSHM
    unshare_memory();
#endif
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

namespace {
bool in_shared_memory() {
#ifndef TAKORIN_NO_XSHM
    return x.shared_at >= 0;
#else
    return false;
#endif
}
} // namespace

int stride(int width) {
    return x.request || in_shared_memory() ? width : width + 1;
}

uint32_t* image(int width, int rows, long area) {
    const long bytes = static_cast<long>(width) * rows * 4;
#ifndef TAKORIN_NO_XSHM
    // In shared memory when the server has read enough of what it was given there.
    if (x.shared_image && area <= SHARED_AREA_PIXELS) {
        shm_ring::done(x.ring, LastKnownRequestProcessed(x.display));
        x.shared_at = shm_ring::take(x.ring, static_cast<size_t>(bytes));
        if (x.shared_at >= 0) return reinterpret_cast<uint32_t*>(x.shared.shmaddr + x.shared_at);
    }
#endif
    // Else straight into Xlib's buffer when the request fits there (sent first if need be).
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
    ++(in_shared_memory() ? x.sent.shared : x.sent.connection);
#ifndef TAKORIN_NO_XSHM
    if (in_shared_memory()) {
        XImage* img = x.shared_image;
        img->width = width;
        img->height = rows;
        img->bytes_per_line = width * 4;
        img->data = x.shared.shmaddr + x.shared_at;
        const bool asking = shm_ring::ask(x.ring, LastKnownRequestProcessed(x.display));
        XShmPutImage(x.display, x.window, x.gc, img, 0, 0, left, top, static_cast<unsigned>(width),
                     static_cast<unsigned>(rows), asking ? True : False);
        shm_ring::sent(x.ring, NextRequest(x.display) - 1, asking);
        img->data = nullptr;
        x.shared_at = -1;
        return;
    }
#endif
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

Sent sent() {
    return x.sent;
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
