// The event loop behind every wait of the program (how long each lasts: pacing.cpp): keys,
// window changes, the close button, and presenting what the program has drawn while it waits.
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/sdl/pacing.h"
#include "platform/sdl/sdl.h"

#include <algorithm>
#include <ctime>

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

void pump_events() {
    if (hung_up()) close_requested();
    if (!display.video) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle_event(event);
}

} // namespace sdl

namespace pacing {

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
        if (present)
            if (const std::optional<uint32_t> due = sdl::present_due_in())
                timeout = std::min<int64_t>(timeout, std::max(*due, 1u));
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(timeout))) {
            sdl::handle_event(event);
            sdl::pump_events();
            return;
        }
    }
}

void host_present() {
    sdl::present_if_due();
}

int host_keys() {
    if (sdl::hung_up()) close_requested();
    return sdl::keyboard.count;
}

} // namespace pacing

namespace backend {

void sleep_ms(unsigned ms) {
    pacing::delay(ms);
}

} // namespace backend
