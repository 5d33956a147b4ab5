// The event loop behind every wait of the program: keys, window changes, the close button,
// and presenting what the program has drawn while it waits.
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/sdl/sdl.h"

#include <algorithm>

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

void wait_events(uint32_t ms) {
    rest_audio();
    if (!display.video) {
        SDL_Delay(ms);
        return;
    }
    const uint64_t end = SDL_GetTicks64() + ms;
    for (;;) {
        present_if_due();
        const uint64_t now = SDL_GetTicks64();
        if (now >= end) return;
        uint32_t timeout = static_cast<uint32_t>(end - now);
        if (const std::optional<uint32_t> due = present_due_in())
            timeout = std::min(timeout, std::max(*due, 1u));
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(timeout))) {
            handle_event(event);
            pump_events();
            return;
        }
    }
}

uint32_t until_next_tick() {
    constexpr int64_t DAY_MS = 86400000;
    constexpr int64_t PIT_HZ = 1193182, TICK_COUNTS = 65536; // the timer's input, its divisor
    const int64_t now = backend::now_ms();
    const int64_t of_day = ((now % DAY_MS) + DAY_MS) % DAY_MS;
    const int64_t tick = of_day * PIT_HZ / (TICK_COUNTS * 1000) + 1;
    const int64_t next_tick = (tick * TICK_COUNTS * 1000 + PIT_HZ - 1) / PIT_HZ;
    const int64_t next_second = (of_day / 1000 + 1) * 1000;
    return static_cast<uint32_t>(std::max<int64_t>(1, std::min(next_tick, next_second) - of_day));
}

} // namespace sdl

namespace backend {

void sleep_ms(unsigned ms) {
    sdl::keyboard.slept = true;
    const uint64_t end = SDL_GetTicks64() + ms;
    for (;;) {
        sdl::pump_events();
        sdl::present_if_due();
        const uint64_t now = SDL_GetTicks64();
        if (now >= end) return;
        sdl::wait_events(static_cast<uint32_t>(std::min<uint64_t>(end - now, 10)));
    }
}

} // namespace backend
