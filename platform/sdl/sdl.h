// The desktop window backend: the parts of the machine that share SDL between them.
#pragma once
#include "platform/keymap.h"

#include <SDL.h>

#include <cstdint>
#include <optional>

namespace sdl {

// The window that shows the VGA surface.
struct DisplayState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    bool video = false;        // the video subsystem is up
    bool graphics = false;     // between open_display and close_display
    bool redraw = false;       // resized or exposed: present even if nothing changed
    uint64_t last_present = 0; // SDL ticks of the last present
};
extern DisplayState display;

// The keyboard: the BIOS flag byte and type-ahead buffer.
constexpr int BUFFER_SIZE = 16;
struct KeyboardState {
    uint8_t flags = 0;
    uint16_t buffer[BUFFER_SIZE] = {};
    int head = 0;
    int count = 0;
};
extern KeyboardState keyboard;

// The minimum time between two presents: one display frame.
constexpr uint64_t FRAME_MS = 16;

// Sets up the host side before the program runs: signals, SDL, audio, lock states.
void start();

// Shows the surface when it has changed (or the window needs it) and a frame has passed.
void present_if_due();
// Milliseconds until present_if_due would present, or nothing when no present is pending.
std::optional<uint32_t> present_due_in();
void close_window();

// Handles one event: keys go to the buffer, a close ends the program.
void handle_event(const SDL_Event& event);
// Handles every pending event.
void pump_events();
// Waits up to ms for an event (presenting on the way) and handles all that came.
void wait_events(uint32_t ms);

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

void open_audio();
void close_audio();

} // namespace sdl
