// The keyboard of the window on an X server, read here rather than by SDL. SDL would set a
// property on the window at every key press (a request, and an event coming back), run
// every key through its input method, and wake the program for every release, which tells
// the program nothing: the state of the shift keys comes with the next press. So the window
// takes key presses alone, as input extension events that say whether the server repeats a
// held key. Only where the server's key codes are the Linux ones plus 8 (evdev's, as on
// every current X server) and it has the input extension 2; elsewhere SDL keeps the keys.
#pragma once
#include <cstdint>

struct SDL_Window;

namespace x11keys {

struct KeyPress {
    int code;              // the Linux key code
    bool repeat;           // the server repeats a held key
    bool shift, ctrl, alt; // held when the key went down
    bool caps, num;        // the lock states before it
};
using Handler = void (*)(const KeyPress&);

// Takes the key presses of WINDOW for HANDLE, when it is on an X server that allows; false
// when SDL keeps the keys.
bool attach(SDL_Window* window, Handler handle);
void detach();
bool attached();

// Hands every key press that has come to HANDLE, oldest first. Presses that SDL reads
// with other events reach HANDLE through SDL.
void take();
// True when events other than key presses wait in the queue (SDL takes those).
bool others_queued();

// The keys held now (a bit for each Linux key code, code 0 in bit 0 of held[0]) and the
// lock states, asked of the server; false when it cannot tell.
struct Held {
    uint8_t held[32];
    bool caps, num;
};
bool held_keys(Held& out);

} // namespace x11keys
