// The program's waits in the browser. The program polls the keyboard in loops; a page must
// not spin, so each wait hands the processor back to the browser for as long as the program
// cannot see a difference:
// - a loop that paces itself with delays (the F10 menu counts its polls, each with a 1 ms
//   delay) runs on a paced clock: every delay and poll is due a fixed time after the last
//   (a timer that fires late is made up by the next waits, so the pace holds in real time).
//   While the loop shows nothing new it runs ahead of that clock, up to the clock's next
//   whole second (the next change it could show without a key), without a word to the
//   page, and then sleeps the difference off in one wait that a key event ends: a wake-up
//   a second instead of every millisecond, at the same pace. What it draws waits for its
//   time and for the page's next frame in one wait (nothing drawn later shows early), and
//   before a tone it catches up, so that both come on time;
// - a loop that polls twice with no delay between sees nothing but keys, the lock states
//   and the clock's whole seconds (pc_time): it sleeps until a key event or the next second.
// When the page goes away (or another tab takes the program), what the program was doing
// runs on, its delays taking no time, to its next wait for a key: keys already typed (the
// Enter that saves the settings while a lever still moves) are read and acted on, and only
// then does the program end as at a close.
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/web/web.h"

#include <algorithm>
#include <cmath>
#include <emscripten/emscripten.h>

namespace web {
namespace {

constexpr double POLL_MS = 1;        // a poll in a paced loop, as long as the window's
constexpr double FRAME_MS = 16;      // the longest stretch of work before the browser's turn
constexpr double MAX_LAG_MS = 100;   // time owed after a long stretch of work is let go
constexpr double CLOSE_RUN_MS = 250; // the longest a closing program runs on to its key wait

struct Pacing {
    double due = 0;            // when the paced clock's next wait ends (performance.now)
    double last_yield = 0;     // when the browser last had the processor
    int bare_polls = 0;        // polls since the last delay or key read
    bool frame_asked = false;  // the screen's last change is on its way to the page
    bool watched = false;      // the page's test hooks look at every poll
    uint32_t polls = 0;        // keyboard polls with nothing typed, for the page's figures
    double closing_since = -1; // the page asked the program to end (performance.now), or -1
};
Pacing pacing;

bool closing() {
    return pacing.closing_since >= 0;
}

// The page asked the program to end in a wait of kind: a wait for a key ends it now; a
// delay lets it run on, with no more waiting, to its next one (for a short while at most: a
// loop that only waits for the clock would never get there).
void close_asked(WaitKind kind) {
    const double now = emscripten_get_now();
    if (!closing()) pacing.closing_since = now;
    if (kind == WAIT_POLL || kind == WAIT_READ || now - pacing.closing_since > CLOSE_RUN_MS)
        close_requested();
}

void hand_over(int ms, WaitKind kind) {
    if (closing()) {
        close_asked(kind);
        return;
    }
    if (ms != NO_YIELD) {
        request_frame_if_changed();
        pacing.frame_asked = screen_changed();
    }
    const int wake = web_wait(ms, kind);
    if (ms != NO_YIELD) pacing.last_yield = emscripten_get_now();
    if (wake == WAKE_CLOSE) close_asked(kind);
}

// Waits until the paced clock reaches until, with no frame asked for before then.
void sleep_until(double until) {
    for (double now = emscripten_get_now(); now < until; now = emscripten_get_now()) {
        if (closing()) {
            close_asked(WAIT_DELAY);
            return;
        }
        const int wake = web_wait(static_cast<int>(std::ceil(until - now)), WAIT_DELAY);
        pacing.last_yield = emscripten_get_now();
        if (wake == WAKE_CLOSE) close_asked(WAIT_DELAY);
    }
}

// Waits until the paced clock reaches until and the page has shown the screen as it is then:
// one wake-up for the change, and nothing drawn later shows with it.
void show_at(double until) {
    if (closing()) {
        close_asked(WAIT_DELAY);
        return;
    }
    const int wake = web_wait(
        static_cast<int>(std::max(0.0, std::ceil(until - emscripten_get_now()))), WAIT_SHOW);
    pacing.last_yield = emscripten_get_now();
    pacing.frame_asked = false;
    if (wake == WAKE_CLOSE) close_asked(WAIT_DELAY);
}

// How far a paced loop that shows nothing may run ahead of real time: to the clock's next
// whole second, or the one after when that is only a moment away.
double ahead_limit() {
    const double to_second = static_cast<double>(1000 - backend::now_ms() % 1000);
    return to_second < 20 ? to_second + 1000 : to_second;
}

// Moves the paced clock on by ms and waits until then. When the program is behind, the
// browser still gets a turn once a frame.
void paced(double ms, WaitKind kind) {
    if (closing()) {
        close_asked(kind);
        return;
    }
    double now = emscripten_get_now();
    const double drawn = std::max(pacing.due, now - MAX_LAG_MS); // when the loop got here
    pacing.due = drawn + ms;
    if (!screen_changed()) pacing.frame_asked = false;
    if (pacing.due <= now) {
        hand_over(now - pacing.last_yield >= FRAME_MS ? 0 : NO_YIELD, kind);
        return;
    }
    // Nothing new to show, or a change already on its way (the page shows the screen as it
    // is at its next frame).
    if (!screen_changed() || pacing.frame_asked) {
        if (pacing.due - now >= ahead_limit())
            hand_over(static_cast<int>(std::ceil(pacing.due - now)),
                      kind == WAIT_POLL ? WAIT_POLL : WAIT_AHEAD);
        else if (pacing.watched)
            hand_over(NO_YIELD, kind);
        return;
    }
    show_at(drawn); // what the loop drew then shows then
    now = emscripten_get_now();
    while (now < pacing.due) {
        hand_over(static_cast<int>(std::ceil(pacing.due - now)), kind);
        if (kind != WAIT_DELAY) return; // a key event ends a poll's wait
        now = emscripten_get_now();
    }
}

} // namespace

void poll() {
    ++pacing.polls;
    if (++pacing.bare_polls < 2) {
        paced(POLL_MS, WAIT_POLL);
        return;
    }
    const int64_t ms_in_second = backend::now_ms() % 1000;
    hand_over(static_cast<int>(1000 - ms_in_second), WAIT_POLL);
    pacing.due = emscripten_get_now();
}

void block() {
    hand_over(UNTIL_WOKEN, WAIT_READ);
    pacing.due = emscripten_get_now();
}

void pause(unsigned ms) {
    pacing.bare_polls = 0;
    paced(ms, WAIT_DELAY);
}

// A key read ends running ahead: what the program does about it shows at once.
void keys_were_read() {
    pacing.bare_polls = 0;
    pacing.due = std::min(pacing.due, emscripten_get_now());
}

void catch_up() {
    sleep_until(pacing.due);
}

} // namespace web

// The page's test hooks: every poll is handed to the page while on is nonzero.
extern "C" EMSCRIPTEN_KEEPALIVE void web_watch_polls(int on) {
    web::pacing.watched = on != 0;
}

// Keyboard polls so far (a paced loop's pace, in the page's figures).
extern "C" EMSCRIPTEN_KEEPALIVE uint32_t web_polls() {
    return web::pacing.polls;
}

namespace backend {

void sleep_ms(unsigned ms) {
    web::pause(ms);
}

} // namespace backend
