// The browser backend: what its parts share, and the page's side of the machine (the
// functions the page's script provides, and those it calls).
#pragma once
#include "platform/keymap.h"

#include <cstdint>
#include <optional>

namespace web {

extern keymap::Keyboard keyboard;

// Modifier bits the page passes with a key event, as the event's modifier state has them.
constexpr int MOD_SHIFT = 1, MOD_CTRL = 2, MOD_ALT = 4, MOD_CAPS = 8, MOD_NUM = 16;

// The PC key at the physical position of a KeyboardEvent.code, if the PC has one.
std::optional<keymap::Key> pc_key(const char* code);

// The PC key for a key event without a position, by its value (KeyboardEvent.key): the US
// key that types its character or the key of that name. For a character it sets Shift in
// the keyboard flags as that character needs, until the key's release (as if held with it).
std::optional<keymap::Key> unplaced_key(const char* value);

// The program's waits. Each hands the processor to the browser (which then presents the
// screen, delivers keys and runs its timers) as the wait needs, and ends the program when
// the page is being closed.
void poll();             // kbhit with nothing typed
void block();            // getch with nothing typed, until a key event
void pause(unsigned ms); // delay
void keys_were_read();   // a keystroke left the buffer

// The display: whether the screen changed since the page last showed it, and a request
// for an animation frame when it did.
bool screen_changed();
void request_frame_if_changed();
// Sleeps off the time a paced loop has run ahead of real time, so that what the program
// does next (a tone, a frame) comes on time.
void catch_up();

} // namespace web

// What the program does in a wait of the page; the page's test hooks look at key waits.
// WAIT_AHEAD: a paced loop sleeping off the time it ran ahead; a key event ends it.
// WAIT_SHOW: a delay that ends once the page has shown the screen after it.
enum WaitKind { WAIT_DELAY = 0, WAIT_POLL = 1, WAIT_READ = 2, WAIT_AHEAD = 3, WAIT_SHOW = 4 };
// Why a wait of the page ended.
enum Wake { WAKE_TIME = 0, WAKE_INPUT = 1, WAKE_CLOSE = 2 };
// A wait length: until a key event (or the page closing), and no hand-over at all.
constexpr int UNTIL_WOKEN = -1, NO_YIELD = -2;

// Provided by the page (platform/web/library.js).
extern "C" {
// Waits ms milliseconds (or UNTIL_WOKEN) in the browser; a wait for a key also ends at a
// key event. Returns a Wake. NO_YIELD returns at once unless a test hook holds the program.
int web_wait(int ms, int kind);
void web_request_frame();
void web_speaker(unsigned hz);
void web_bell();
double web_now_ms();
int web_utc_offset_minutes();
void web_stdout(const char* text, int length);
void web_end(int status);
}
