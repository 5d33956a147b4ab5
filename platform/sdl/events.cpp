// The event loop behind every wait of the program (how long each lasts: pacing.cpp): keys,
// window changes, the close button, and presenting what the program has drawn while it waits.
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/sdl/pacing.h"
#include "platform/sdl/sdl.h"
#include "platform/sdl/x11_keys.h"
#include "platform/sdl/x11_window.h"

#include <algorithm>
#include <ctime>
#include <malloc.h>

namespace sdl {

void handle_event(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: close_requested(); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: key_event(event.key); break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: close_requested(); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED: display.redraw = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: take_host_state(); break; // locks switched elsewhere
        default: break;
        }
        break;
    default: break;
    }
}

// Events already taken from the window system, without asking it for more.
void handle_queued() {
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        handle_event(event);
}

// One look at the window system: each SDL_PollEvent would ask it again. On X the keys are
// taken first, and SDL is asked only when other events came.
void pump_events() {
    if (hung_up()) close_requested();
    if (!display.video) return;
    if (x11keys::attached()) {
        x11keys::take();
        if (!x11keys::others_queued()) return;
    }
    SDL_PumpEvents();
    handle_queued();
}

// Memory freed since (a screen's save, the loaders' buffers) goes back to the system while
// the program rests, at most every TRIM_US, and only when the heap's free room has changed
// since and is worth it: a trim walks the whole heap.
void give_back_memory(int64_t now) {
    constexpr int64_t TRIM_US = 10000000;
    constexpr size_t WORTH = 64 * 1024;
    static int64_t last = 0;
    static size_t free_after = 0; // the heap's free room after the last trim
    if (now - last < TRIM_US) return;
    last = now;
    const size_t free_now = mallinfo2().fordblks;
    if (free_now == free_after || free_now < WORTH) return;
    malloc_trim(0);
    free_after = mallinfo2().fordblks;
}

} // namespace sdl

namespace pacing {

namespace {
constexpr int64_t REST_MS = 500; // a wait this long means the program rests
} // namespace

int64_t host_now_us() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

void host_wait(int64_t until, bool present) {
    using sdl::display;
    sdl::rest_audio();
    if (!display.video) {
        const int64_t now = host_now_us();
        if (until > now) SDL_Delay(static_cast<uint32_t>((until - now + 999) / 1000));
        sdl::pump_events();
        return;
    }
    for (;;) {
        if (present) sdl::present_if_due();
        const int64_t now = host_now_us();
        if (now >= until) {
            sdl::pump_events();
            return;
        }
        // Whole milliseconds, rounded up: a wait that ends early only polls again.
        int64_t timeout = (until - now + 999) / 1000;
        if (timeout >= REST_MS) sdl::give_back_memory(now);
        if (present)
            if (const std::optional<uint32_t> due = sdl::present_due_in())
                timeout = std::min<int64_t>(timeout, std::max(*due, 1u));
        // On X the connection is watched directly: SDL is asked for events only when the
        // server has sent something (or a signal came, which SDL turns into a close).
        if (x11win::attached()) {
            if (x11win::wait(static_cast<int>(timeout))) {
                sdl::pump_events();
                return;
            }
            if (host_now_us() >= until) return;
            continue;
        }
        // SDL's wait asks the window system for events as it wakes; one that timed out
        // found none, and the next poll or wait asks again.
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(timeout))) {
            sdl::handle_event(event);
            sdl::handle_queued();
            return;
        }
        if (host_now_us() >= until) return;
    }
}

bool host_present() {
    return sdl::present_if_due();
}

bool host_picture_new() {
    return sdl::picture_new();
}

int host_keys() {
    if (sdl::hung_up()) close_requested();
    return sdl::keyboard.bios.count;
}

} // namespace pacing

namespace backend {

void sleep_ms(unsigned ms) {
    pacing::delay(ms);
}

} // namespace backend
