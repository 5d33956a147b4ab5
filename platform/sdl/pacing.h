// When the window's waits end. The program polls the keyboard and times itself with
// delays; the window sleeps for as long as the program could neither see nor show a
// difference. Free of SDL, so that a test can run it on a model of the window in virtual
// time and hold it to a plain loop that wakes on every tick of the PC clock.
#pragma once
#include <cstdint>

namespace pacing {

// One display frame: the shortest time between two presents, and the farthest the
// program may run ahead of the clock through its delays.
constexpr int64_t FRAME_US = 16000;

struct PaceState {
    int64_t due = 0;        // the paced clock: when the delays already returned from end
    bool delayed = false;   // the program has delayed since its last poll
    bool sounded = false;   // a tone changed since the last poll
    bool keyed = false;     // a key was read since the last poll
    bool hurried = false;   // the last poll came back at once after a change
    uint64_t polled = 0;    // display writes at the last poll
    uint64_t caught_up = 0; // display writes when the paced clock last caught up
};
extern PaceState pace;

// kbhit: true when a keystroke waits, after a wait as long as nothing could change.
bool poll();
// delay: MS milliseconds on the paced clock.
void delay(unsigned ms);
// Before a blocking key read: waits until a keystroke is there.
void wait_for_key();
// A keystroke was taken from the buffer.
void key_read();
// Before the tone changes: it must start when the program's delays say.
void before_sound();

// Milliseconds (at least 1) from OF_DAY (local time of day in ms) to the next tick of the
// PC's clock (18.2 a second, counted from midnight) or the next whole second, whichever
// comes first; or to the next whole second alone.
uint32_t until_next_tick(int64_t of_day);
uint32_t until_next_second(int64_t of_day);

// What the machine gives the pacing (the window, or a test's model of it).
int64_t host_now_us(); // a steady clock
// Takes in the host's events, waiting until UNTIL (steady µs) for one when none is
// pending; with PRESENT the picture is shown on the way when a frame is due. Returns as
// soon as events were handled; at once when UNTIL has passed.
void host_wait(int64_t until, bool present);
// Shows the picture if it changed and a frame has passed since the last present; true
// when it showed one that differed from the last.
bool host_present();
// True when display memory differs from the picture last shown.
bool host_picture_new();
// Keystrokes in the buffer.
int host_keys();

} // namespace pacing
