// The desktop window backend: the parts of the machine that share SDL between them.
#pragma once
#include "platform/keymap.h"

#include <SDL.h>

#include "platform/strip.h"
#include "platform/vga_memory.h"

#include <bitset>
#include <cstdint>
#include <optional>

namespace sdl {

// The window that shows the VGA surface, drawn into the window's own surface in software.
struct DisplayState {
    SDL_Window* window = nullptr;
    bool video = false;           // the video subsystem is up
    bool graphics = false;        // between open_display and close_display
    bool redraw = false;          // resized or exposed: present even if nothing changed
    uint64_t last_present = 0;    // the steady clock's ms at the last present
    uint64_t presented = 0;       // display memory's write count at the last present
    uint64_t strip_presented = 0; // and the keyboard strip's
    // Display memory as last presented, and the keyboard strip's rows below it.
    vga::Cell shown[vga::PLANE_SIZE + strip::HEIGHT * vga::BYTES_PER_LINE] = {};
    // Where the picture sits in the window: whole-number scale, letterboxed on black.
    int scale = 1, left = 0, top = 0;
    bool fullscreen = false;
    // The keyboard strip below the screen: as the learner wants it (F12, the option, the
    // setting), and whether it is shown (it is not where the window has no room for it).
    bool strip_wanted = true, strip_shown = false;
    // A test program of the backend draws on a video driver that shows nothing (offscreen,
    // dummy); the program itself takes one for no display at all.
    bool nowhere_ok = false;
};
extern DisplayState display;

// The keyboard: the BIOS flag byte and type-ahead buffer, and what the poll needs to know.
struct KeyboardState {
    keymap::Keyboard bios;
    std::bitset<0x200> held; // shift keys held, where the window reads the server's keys itself
};
extern KeyboardState keyboard;

// The minimum time between two presents: one display frame.
constexpr uint64_t FRAME_MS = 16;

// Sets up the host side before the program runs: signals, SDL, audio, lock states.
void start();
// True once after a SIGHUP or SIGTERM: the program is to close as from the window's close
// button.
bool hung_up();

// Shows the surface when it has changed (or the window needs it) and a frame has passed;
// true when the picture differed from the last one shown.
bool present_if_due();
// Milliseconds until present_if_due would present, or nothing when no present is pending.
std::optional<uint32_t> present_due_in();
// Display memory differs from the picture last presented (when it does not, nothing is
// pending any more).
bool picture_new();
void close_window();
// Between a window and the whole screen (F11, Alt+Enter).
void toggle_fullscreen();
// The keyboard strip shown or not (F12), the window's size following in a window.
void show_strip(bool wanted);
// The keyboard strip's option on the command line (--no-keyboard-strip, --keyboard-strip),
// taken out of ARGV. False with a message for an option given twice.
bool take_strip_argument(int& argc, char** argv);
// The learner's choice kept in the learner's folder (the current directory), read once
// at the start unless the command line said.
void read_strip_setting();
// F12: the strip shown or hidden, and the choice kept.
void toggle_strip();

// Handles one event: keys go to the buffer, a close ends the program.
void handle_event(const SDL_Event& event);
// Handles every pending event.
void pump_events();
// Handles the events SDL has already queued.
void handle_queued();
// Gives freed memory back to the system, now and then (NOW: steady µs).
void give_back_memory(int64_t now);

// The PC key at the physical position of an SDL scan code.
std::optional<keymap::Key> pc_key(SDL_Scancode code);
// Without a window, a key typed on the terminal (a line at a time).
uint16_t terminal_key();
// A key press or release.
void key_event(const SDL_KeyboardEvent& event);
// Lock states of the host keyboard into the flag byte.
void take_lock_state(SDL_Keymod mod);
// Lock and shift states as the host keyboard has them now.
void take_host_state();
// The window's key presses read from the X server directly, when it allows.
bool attach_keys(SDL_Window* window);

// Standard error closed for the length of a call: the video and sound libraries tell of
// every driver they try and cannot use, which says nothing to a learner.
class QuietStderr {
  public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_;
};

void open_audio();
// Closes the audio device once the speaker has been silent a while (the next tone reopens it).
void rest_audio();
void close_audio();

} // namespace sdl
