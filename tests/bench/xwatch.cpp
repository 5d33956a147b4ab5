// xwatch: waits for the TAKORIN window on the X server of $DISPLAY and prints, in
// milliseconds since the given launch time (CLOCK_REALTIME nanoseconds), when it was mapped
// and when it first showed a drawn screen (at least six colours), then its window id.
//   xwatch LAUNCH_NS [TIMEOUT_MS]
// With --changes it watches an area of the window (in window pixels) for MS milliseconds,
// looking every millisecond, and prints the time of each change it sees, in milliseconds
// from the start of the watch.
//   xwatch --changes WINDOW X Y W H MS
// With --floor it is the least that a window showing a clock costs: a bare client that wakes
// at each whole second and sends one image of PIXELS pixels (4 bytes each), until killed.
//   xwatch --floor PIXELS
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <set>
#include <unistd.h>
#include <vector>

namespace {

long long now_ns() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

Window find(Display* dpy, Window parent) {
    Window root = 0, up = 0, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(dpy, parent, &root, &up, &children, &n)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < n && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(dpy, children[i], &name) && name) {
            XWindowAttributes a{};
            if (std::strcmp(name, "TAKORIN") == 0 && XGetWindowAttributes(dpy, children[i], &a) &&
                a.map_state == IsViewable)
                found = children[i];
            XFree(name);
        }
        if (!found) found = find(dpy, children[i]);
    }
    if (children) XFree(children);
    return found;
}

// Distinct colours along three rows of the window (a tenth, a quarter and half way
// down), as the screen shows them: cheap to fetch, so the first drawn frame is seen within
// a millisecond or two.
size_t colours(Display* dpy, Window w) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(dpy, w, &a) || a.width < 8 || a.height < 8) return 0;
    const Window root = DefaultRootWindow(dpy);
    int left = 0, top = 0;
    Window child = 0;
    if (!XTranslateCoordinates(dpy, w, root, 0, 0, &left, &top, &child)) return 0;
    std::set<unsigned long> seen;
    for (int y : {a.height / 10, a.height / 4, a.height / 2}) {
        XImage* image = XGetImage(dpy, root, left, top + y, static_cast<unsigned>(a.width), 1,
                                  AllPlanes, ZPixmap);
        if (!image) return 0;
        for (int x = 0; x < a.width; ++x) seen.insert(XGetPixel(image, x, 0));
        XDestroyImage(image);
    }
    return seen.size();
}

// Windows come and go while we look (SDL probes before it shows its own): a window gone
// between two requests is no error here.
int ignore_errors(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

// The pixels of an area of window W, as the screen shows them.
std::vector<unsigned long> area(Display* dpy, Window w, int x, int y, int width, int height) {
    std::vector<unsigned long> pixels;
    XImage* image = XGetImage(dpy, w, x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) return pixels;
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) pixels.push_back(XGetPixel(image, i, j));
    XDestroyImage(image);
    return pixels;
}

int watch_changes(char** argv) {
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) return 1;
    const Window w = std::strtoul(argv[2], nullptr, 0);
    const int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
    const int width = std::atoi(argv[5]), height = std::atoi(argv[6]);
    const long long length = std::atoll(argv[7]) * 1000000LL;
    const long long start = now_ns();
    std::vector<unsigned long> last = area(dpy, w, x, y, width, height);
    while (now_ns() - start < length) {
        usleep(1000);
        std::vector<unsigned long> now = area(dpy, w, x, y, width, height);
        if (now != last) std::printf("%.1f\n", static_cast<double>(now_ns() - start) / 1e6);
        last = std::move(now);
    }
    XCloseDisplay(dpy);
    return 0;
}

int floor_client(int pixels) {
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy || pixels < 1) return 1;
    const int width = 128, rows = (pixels + width - 1) / width;
    // In the screen's bottom right corner, clear of the program's window.
    const int screen = DefaultScreen(dpy);
    const Window w = XCreateSimpleWindow(
        dpy, DefaultRootWindow(dpy), DisplayWidth(dpy, screen) - width,
        DisplayHeight(dpy, screen) - rows, width, static_cast<unsigned>(rows), 0, 0, 0);
    XMapWindow(dpy, w);
    const GC gc = XCreateGC(dpy, w, 0, nullptr);
    std::vector<uint32_t> data(static_cast<size_t>(width) * rows);
    XImage* image = XCreateImage(
        dpy, DefaultVisual(dpy, screen), static_cast<unsigned>(DefaultDepth(dpy, screen)), ZPixmap,
        0, reinterpret_cast<char*>(data.data()), width, static_cast<unsigned>(rows), 32, width * 4);
    if (!image) return 1;
    for (uint32_t second = 0;; ++second) {
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = second * 0x10101u + static_cast<uint32_t>(i);
        XPutImage(dpy, w, gc, image, 0, 0, 0, 0, width, static_cast<unsigned>(rows));
        XFlush(dpy);
        for (;;) {
            const long long ms = now_ns() / 1000000;
            pollfd p{ConnectionNumber(dpy), POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(1000 - ms % 1000)) == 0) break;
            while (XPending(dpy)) {
                XEvent e;
                XNextEvent(dpy, &e);
            }
        }
    }
}

int main(int argc, char** argv) {
    if (argc == 8 && std::strcmp(argv[1], "--changes") == 0) return watch_changes(argv);
    if (argc == 3 && std::strcmp(argv[1], "--floor") == 0) return floor_client(std::atoi(argv[2]));
    if (argc < 2) {
        std::fprintf(stderr, "usage: xwatch LAUNCH_NS [TIMEOUT_MS]\n");
        return 2;
    }
    const long long launch = std::atoll(argv[1]);
    const long long timeout = (argc > 2 ? std::atoll(argv[2]) : 10000) * 1000000LL;
    Display* dpy = nullptr;
    while (!(dpy = XOpenDisplay(nullptr))) {
        if (now_ns() - launch > timeout) return 1;
        usleep(1000);
    }
    XSetErrorHandler(ignore_errors);
    Window w = 0;
    long long mapped = 0;
    for (;;) {
        if (now_ns() - launch > timeout) return 1;
        if (!w && (w = find(dpy, DefaultRootWindow(dpy)))) mapped = now_ns();
        if (w && colours(dpy, w) >= 6) break;
        usleep(1000);
    }
    const long long drawn = now_ns();
    std::printf("%.1f %.1f 0x%lx\n", static_cast<double>(mapped - launch) / 1e6,
                static_cast<double>(drawn - launch) / 1e6, w);
    XCloseDisplay(dpy);
    return 0;
}
