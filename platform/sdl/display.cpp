// The window: the 640 x 480 VGA surface, integer-scaled and letterboxed, drawn in software,
// straight to the X server (x11_window.cpp) or else into SDL's window surface. Only the rows
// that changed since the last frame are converted and sent, at most once a display frame: no
// GPU pipeline for a 16-colour picture.
#include "platform/backend.h"
#include "platform/sdl/pacing.h"
#include "platform/sdl/sdl.h"
#include "platform/sdl/x11_keys.h"
#include "platform/sdl/x11_window.h"
#include "platform/vga_memory.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace sdl {

DisplayState display;

namespace {

// Room left on the desktop for the window's title bar and frame.
constexpr int FRAME_ALLOWANCE = 40;

// Milliseconds of the steady clock that the waits use.
uint64_t now_ms() {
    return static_cast<uint64_t>(pacing::host_now_us() / 1000);
}

// The rows of the picture: the screen's, and the keyboard strip's below them when shown.
int picture_rows(bool strip) {
    return vga::HEIGHT + (strip ? strip::HEIGHT : 0);
}
int picture_rows() {
    return picture_rows(display.strip_shown);
}

// The strip goes where the room in a window (or screen) of the given size takes the
// picture with it at scale 1 at least; elsewhere the screen alone is shown.
bool strip_fits(int width, int height) {
    return display.strip_wanted && width >= vga::WIDTH && height >= picture_rows(true);
}

// The largest whole scale at which ROWS of the picture fit the area, at least 1.
int scale_for(int width, int height, int rows) {
    return std::max(1, std::min(width / vga::WIDTH, height / rows));
}

// The picture's place in a window (or screen) of the given size.
void lay_out(int width, int height) {
    display.strip_shown = strip_fits(width, height);
    const int rows = picture_rows();
    display.scale = scale_for(width, height, rows);
    display.left = (width - vga::WIDTH * display.scale) / 2;
    display.top = (height - rows * display.scale) / 2;
}

// Row Y of the picture in memory: the screen's display memory, then the strip's.
const vga::Cell* memory_row(int y) {
    return y < vga::HEIGHT ? vga::adapter.cell + y * vga::BYTES_PER_LINE
                           : vga::strip_memory.cell + (y - vga::HEIGHT) * vga::BYTES_PER_LINE;
}

// Which marks tell of the picture's row Y: its memory's (at row AT there), and their
// count when last presented.
struct RowMarks {
    vga::Changes& marks;
    int at;
    uint64_t presented;
};
RowMarks marks_of(int y) {
    if (y < vga::HEIGHT) return {vga::changes, y, display.presented};
    return {vga::strip_changes, y - vga::HEIGHT, display.strip_presented};
}

// The bits of a byte spread one to a byte of a word, bit 7 (the leftmost pixel) lowest.
struct SpreadBits {
    uint64_t of[256];
    constexpr SpreadBits() : of{} {
        for (int b = 0; b < 256; ++b)
            for (int i = 0; i < 8; ++i)
                if (b & (0x80 >> i)) of[b] |= uint64_t{1} << (8 * i);
    }
};
constexpr SpreadBits SPREAD{};

// The colour numbers of a display byte's eight pixels, one to a byte, leftmost lowest: each
// plane gives one bit of every colour at once.
uint64_t pixel_colors(vga::Cell cell) {
    const auto plane = [cell](int p) { return SPREAD.of[(cell >> (8 * p)) & 0xFF]; };
    return plane(0) | plane(1) << 1 | plane(2) << 2 | plane(3) << 3;
}

// Pixels first_byte*8 .. (last_byte+1)*8-1 of row y, scaled across, as 0xAARRGGBB, into OUT.
// Scales 1 and 2, the usual ones, have loops of their own.
void convert_row(int y, int first_byte, int last_byte, uint32_t* out) {
    const int s = display.scale;
    const vga::Cell* cell = memory_row(y);
    for (int xb = first_byte; xb <= last_byte; ++xb) {
        const uint64_t colors = pixel_colors(cell[xb]);
        if (s == 1) {
            for (int i = 0; i < 8; ++i)
                *out++ = 0xFF000000u | vga::PALETTE[(colors >> (8 * i)) & 15];
        } else if (s == 2) {
            for (int i = 0; i < 8; ++i, out += 2)
                out[0] = out[1] = 0xFF000000u | vga::PALETTE[(colors >> (8 * i)) & 15];
        } else {
            for (int i = 0; i < 8; ++i)
                out = std::fill_n(out, s, 0xFF000000u | vga::PALETTE[(colors >> (8 * i)) & 15]);
        }
    }
}

void convert_row(int y, int first_byte, int last_byte, std::vector<uint32_t>& out) {
    out.resize(static_cast<size_t>((last_byte - first_byte + 1) * 8 * display.scale));
    convert_row(y, first_byte, last_byte, out.data());
}

// One converted row into the surface, repeated for the scale's rows.
void put_row(SDL_Surface* surface, int y, int first_byte, const std::vector<uint32_t>& row) {
    const int s = display.scale;
    const int x = display.left + first_byte * 8 * s;
    for (int i = 0; i < s; ++i) {
        uint8_t* dst = static_cast<uint8_t*>(surface->pixels) +
                       static_cast<ptrdiff_t>(display.top + y * s + i) * surface->pitch +
                       x * surface->format->BytesPerPixel;
        SDL_ConvertPixels(static_cast<int>(row.size()), 1, SDL_PIXELFORMAT_ARGB8888, row.data(),
                          static_cast<int>(row.size() * 4), surface->format->format, dst,
                          surface->pitch);
    }
}

// Row y of display memory differs from the picture last presented: only a row written since
// can, and only in the bytes written since.
bool row_new(int y) {
    const RowMarks m = marks_of(y);
    if (m.marks.row[m.at] <= m.presented) return false;
    const int first = m.marks.first[m.at], last = m.marks.last[m.at];
    if (first > last) return false;
    return std::memcmp(memory_row(y) + first, display.shown + y * vga::BYTES_PER_LINE + first,
                       static_cast<size_t>(last - first + 1) * sizeof(vga::Cell)) != 0;
}

void forget_row(int y) {
    const RowMarks m = marks_of(y);
    vga::forget_span(m.at, m.marks);
}

// A run of display bytes first..last of a row.
struct Run {
    int first, last;
};

// The runs of row y's display bytes that differ from the picture last presented, short gaps
// taken in: a row can change at both of its ends at once (the two clocks) and the middle
// need not be converted and sent.
void changed_runs(int y, std::vector<Run>& runs) {
    runs.clear();
    if (!row_new(y)) return;
    const vga::Cell* now = memory_row(y);
    const vga::Cell* shown = display.shown + y * vga::BYTES_PER_LINE;
    constexpr int GAP = 4; // bytes: beyond this, two runs are cheaper than one
    const RowMarks m = marks_of(y);
    for (int b = m.marks.first[m.at]; b <= m.marks.last[m.at]; ++b) {
        if (now[b] == shown[b]) continue;
        if (!runs.empty() && b - runs.back().last <= GAP)
            runs.back().last = b;
        else
            runs.push_back({b, b});
    }
}

// The window area of a run joins a band that ends on the row above and meets it, or starts
// a band of its own.
void add_to_bands(const SDL_Rect& r, std::vector<SDL_Rect>& bands) {
    for (SDL_Rect& band : bands) {
        if (band.y + band.h != r.y || band.x > r.x + r.w || r.x > band.x + band.w) continue;
        const int right = std::max(band.x + band.w, r.x + r.w);
        band.x = std::min(band.x, r.x);
        band.w = right - band.x;
        band.h += r.h;
        return;
    }
    bands.push_back(r);
}

// A band of the window (whole scaled display bytes and rows) sent straight to the X server,
// converted a slice of rows at a time.
void send_band(const SDL_Rect& band) {
    const int s = display.scale;
    const int first = (band.x - display.left) / (8 * s), last = first + band.w / (8 * s) - 1;
    const int top = (band.y - display.top) / s, rows = band.h / s;
    const int per_slice = std::max(1, x11win::slice_rows(band.w) / s);
    for (int done = 0; done < rows; done += per_slice) {
        const int n = std::min(per_slice, rows - done);
        uint32_t* out = x11win::image(band.w, n * s);
        const int stride = x11win::stride(band.w);
        for (int y = top + done; y < top + done + n; ++y) {
            convert_row(y, first, last, out);
            for (int i = 1; i < s; ++i) std::copy_n(out, band.w, out + i * stride);
            out += s * stride;
        }
        x11win::put(band.x, band.y + done * s, band.w, n * s);
    }
}

// The window's size, and its surface when the picture is drawn into SDL's window surface.
bool window_area(SDL_Surface*& surface, int& width, int& height) {
    surface = nullptr;
    if (x11win::attached()) {
        SDL_GetWindowSize(display.window, &width, &height);
        return true;
    }
    surface = SDL_GetWindowSurface(display.window);
    if (!surface) return false;
    width = surface->w;
    height = surface->h;
    return true;
}

void fill_black(SDL_Surface* surface, int width, int height) {
    if (surface)
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    else
        x11win::black(0, 0, width, height);
}

// True when the picture differed from the last one shown.
bool present() {
    SDL_Surface* surface = nullptr;
    int w = 0, h = 0;
    if (!window_area(surface, w, h)) return false;
    // A new size (the event may still be on its way) needs the whole picture anew.
    static int width = 0, height = 0;
    const bool whole = display.redraw || w != width || h != height;
    width = w;
    height = h;
    if (whole) {
        lay_out(w, h);
        fill_black(surface, w, h);
    }
    if (surface && SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    // Rows that changed since the last frame, grouped into bands for the window system.
    static std::vector<SDL_Rect> bands;
    bands.clear();
    if (display.graphics) {
        static std::vector<uint32_t> row;
        static std::vector<Run> runs;
        const int s = display.scale;
        for (int y = 0, rows = picture_rows(); y < rows; ++y) {
            if (whole)
                runs.assign(1, {0, vga::BYTES_PER_LINE - 1});
            else
                changed_runs(y, runs);
            const int offset = y * vga::BYTES_PER_LINE;
            for (const Run& run : runs) {
                std::copy(memory_row(y) + run.first, memory_row(y) + run.last + 1,
                          display.shown + offset + run.first);
                if (surface) {
                    convert_row(y, run.first, run.last, row);
                    put_row(surface, y, run.first, row);
                }
                add_to_bands({display.left + run.first * 8 * s, display.top + y * s,
                              (run.last - run.first + 1) * 8 * s, s},
                             bands);
            }
            forget_row(y);
        }
    } else if (!whole) { // graphics closed: the screen goes black, as text mode would leave it
        fill_black(surface, w, h);
        bands.push_back({0, 0, w, h});
    }
    if (surface && SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (!surface) {
        if (display.graphics)
            for (const SDL_Rect& band : bands) send_band(band);
        x11win::flush();
    } else if (whole) {
        SDL_UpdateWindowSurface(display.window);
    } else if (!bands.empty()) {
        SDL_UpdateWindowSurfaceRects(display.window, bands.data(), static_cast<int>(bands.size()));
    }
    display.presented = vga::changes.count;
    display.strip_presented = vga::strip_changes.count;
    display.redraw = false;
    display.last_present = now_ms();
    return whole || !bands.empty();
}

// Display memory, or the strip where it is shown, took writes since the last present.
bool written() {
    return vga::changes.count > display.presented ||
           (display.strip_shown && vga::strip_changes.count > display.strip_presented);
}

bool pending() {
    return display.window && (display.redraw || (display.graphics && written()));
}

// SDL falls back on drivers that draw nowhere, and may be asked for one (SDL_VIDEODRIVER):
// either way no window would be seen. Only a test program of the backend draws on them.
bool real_display() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    for (const char* nowhere : {"offscreen", "dummy", "evdev"})
        if (SDL_strcmp(driver, nowhere) == 0) return display.nowhere_ok;
    return true;
}

bool set(const char* name) {
    const char* value = SDL_getenv(name);
    return value && *value;
}

// Why there is no window, in plain words, before the program's own message.
void say_no_display(const char* why) {
    std::fprintf(stderr, "takorin: no display found: %s\n", why);
}

// An environment variable set for the length of a scope, then put back as it was.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* was = SDL_getenv(name)) saved_ = was, had_ = true;
        SDL_setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (had_)
            SDL_setenv(name_, saved_.c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::string saved_;
    bool had_ = false;
};

// The video system, when there is a display to show it on.
bool start_video() {
    if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        say_no_display("DISPLAY/WAYLAND_DISPLAY not set");
        return false;
    }
    bool up;
    {
        QuietStderr quiet;
        // The X input method that SDL opens loads the compose table of the user's locale,
        // half a megabyte for a UTF-8 one; keys are read by position and never composed, so
        // it is opened in the plain C locale.
        ScopedEnv plain_locale("LC_ALL", "C");
        // Xlib's output buffer (16 KB unless the user chose) holds a typed key's images at
        // scale 2, so that they go out in one write.
        std::optional<ScopedEnv> buffer;
        if (!set("XLIBBUFFERSIZE")) buffer.emplace("XLIBBUFFERSIZE", "128");
        up = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    if (!up) {
        say_no_display(SDL_GetError());
        return false;
    }
    display.video = true;
    if (!real_display()) {
        std::string why = "no window system answers at";
        if (set("DISPLAY")) why = why + " DISPLAY=" + SDL_getenv("DISPLAY");
        if (set("WAYLAND_DISPLAY")) why = why + " WAYLAND_DISPLAY=" + SDL_getenv("WAYLAND_DISPLAY");
        if (set("SDL_VIDEODRIVER"))
            why = std::string("SDL_VIDEODRIVER=") + SDL_getenv("SDL_VIDEODRIVER") +
                  " shows no window";
        say_no_display(why.c_str());
        return false;
    }
    return true;
}

// The window's size on the usable desktop: the picture, the strip too where it fits, at the
// largest whole scale.
void window_size(const SDL_Rect& usable, int& w, int& h) {
    const int room = usable.h - FRAME_ALLOWANCE;
    const int rows = picture_rows(strip_fits(usable.w, room));
    const int scale = scale_for(usable.w, room, rows);
    w = vga::WIDTH * scale;
    h = rows * scale;
}

// Where a window of that size goes: centred in the usable area, title bar included, and
// never past its edges.
void window_place(const SDL_Rect& usable, int w, int h, int& x, int& y) {
    x = usable.x + std::max(0, (usable.w - w) / 2);
    y = usable.y + std::clamp((usable.h - h + FRAME_ALLOWANCE) / 2, 0, std::max(0, usable.h - h));
}

bool create_window() {
    SDL_Rect usable{0, 0, vga::WIDTH, vga::HEIGHT + FRAME_ALLOWANCE};
    SDL_GetDisplayUsableBounds(0, &usable);
    int w = 0, h = 0, x = 0, y = 0;
    window_size(usable, w, h);
    window_place(usable, w, h, x, y);
    // The window's surface in plain memory, not a texture of a GPU renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    display.window = SDL_CreateWindow("TAKORIN", x, y, w, h, SDL_WINDOW_RESIZABLE);
    if (!display.window) return false;
    SDL_SetWindowMinimumSize(display.window, vga::WIDTH, vga::HEIGHT);
    attach_keys(display.window);
    return x11win::attach(display.window) || SDL_GetWindowSurface(display.window) != nullptr;
}

} // namespace

bool present_if_due() {
    if (!pending()) return false;
    if (now_ms() - display.last_present < FRAME_MS) return false;
    // Nobody can see a minimised window: it is drawn whole when it comes back.
    if (SDL_GetWindowFlags(display.window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN))
        return false;
    return present();
}

std::optional<uint32_t> present_due_in() {
    if (!pending()) return std::nullopt;
    if (SDL_GetWindowFlags(display.window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN))
        return std::nullopt;
    const uint64_t since = now_ms() - display.last_present;
    if (since >= FRAME_MS) return 0u;
    // Writes that put back what was shown (a fill over itself) need no frame and no wake.
    if (!display.redraw && !picture_new()) return std::nullopt;
    return static_cast<uint32_t>(FRAME_MS - since);
}

bool picture_new() {
    if (!display.graphics || !written()) return false;
    const int rows = picture_rows();
    for (int y = 0; y < rows; ++y)
        if (row_new(y)) return true;
    // Nothing to show: no need to look again.
    for (int y = 0; y < rows; ++y) {
        const RowMarks m = marks_of(y);
        if (m.marks.row[m.at] > m.presented) forget_row(y);
    }
    display.presented = vga::changes.count;
    if (display.strip_shown) display.strip_presented = vga::strip_changes.count;
    return false;
}

// The whole screen is a borderless window over the display the window is on: desktops
// take such a window for a full-screen one, and it works where no window manager would
// carry out a full-screen request.
void toggle_fullscreen() {
    if (!display.window) return;
    static SDL_Rect windowed{};
    if (!display.fullscreen) {
        SDL_Rect screen{};
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(display.window), &screen) != 0) return;
        SDL_GetWindowPosition(display.window, &windowed.x, &windowed.y);
        SDL_GetWindowSize(display.window, &windowed.w, &windowed.h);
        SDL_SetWindowBordered(display.window, SDL_FALSE);
        SDL_SetWindowPosition(display.window, screen.x, screen.y);
        SDL_SetWindowSize(display.window, screen.w, screen.h);
        SDL_RaiseWindow(display.window);
    } else {
        SDL_SetWindowBordered(display.window, SDL_TRUE);
        SDL_SetWindowSize(display.window, windowed.w, windowed.h);
        SDL_SetWindowPosition(display.window, windowed.x, windowed.y);
    }
    display.fullscreen = !display.fullscreen;
    display.redraw = true;
}

void show_strip(bool wanted) {
    if (wanted == display.strip_wanted) return;
    display.strip_wanted = wanted;
    display.redraw = true;
    if (!display.window || display.fullscreen) return;
    // A window takes the size and place it would have been opened with.
    SDL_Rect usable{0, 0, vga::WIDTH, vga::HEIGHT + FRAME_ALLOWANCE};
    SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(display.window), &usable);
    int w = 0, h = 0, x = 0, y = 0;
    window_size(usable, w, h);
    window_place(usable, w, h, x, y);
    SDL_SetWindowSize(display.window, w, h);
    SDL_SetWindowPosition(display.window, x, y);
}

void close_window() {
    x11keys::detach();
    x11win::detach();
    if (display.window) SDL_DestroyWindow(display.window);
    display.window = nullptr;
    if (display.video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    display.video = false;
    display.graphics = false;
}

} // namespace sdl

namespace backend {
using sdl::display;

bool open_display() {
    if (!display.window) {
        if (!display.video && !sdl::start_video()) {
            sdl::close_window();
            return false;
        }
        if (!sdl::create_window()) {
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

// The window keeps the strip drawn whether it shows it or not.
bool has_strip() {
    return true;
}

} // namespace backend
