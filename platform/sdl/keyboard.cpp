// The keyboard: SDL key events by physical position become BIOS keystrokes of a US PC/AT
// keyboard, whatever layout the desktop uses.
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/sdl/pacing.h"
#include "platform/sdl/sdl.h"
#include "platform/sdl/x11_keys.h"

#include <cstdio>

namespace sdl {

KeyboardState keyboard;

namespace {

using keymap::EXTENDED;

struct Position {
    SDL_Scancode code;
    keymap::Key key;
};
constexpr Position positions[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},
    {SDL_SCANCODE_1, 0x02},
    {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05},
    {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},
    {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A},
    {SDL_SCANCODE_0, 0x0B},
    {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D},
    {SDL_SCANCODE_BACKSPACE, 0x0E},
    {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10},
    {SDL_SCANCODE_W, 0x11},
    {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14},
    {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16},
    {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, 0x1C},
    {SDL_SCANCODE_LCTRL, 0x1D},
    {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F},
    {SDL_SCANCODE_D, 0x20},
    {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22},
    {SDL_SCANCODE_H, 0x23},
    {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26},
    {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29},
    {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_NONUSHASH, 0x2B}, // the same position on a 102-key board
    {SDL_SCANCODE_Z, 0x2C},
    {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_C, 0x2E},
    {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31},
    {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37},
    {SDL_SCANCODE_LALT, 0x38},
    {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_CAPSLOCK, 0x3A},
    {SDL_SCANCODE_F1, 0x3B},
    {SDL_SCANCODE_F2, 0x3C},
    {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E},
    {SDL_SCANCODE_F5, 0x3F},
    {SDL_SCANCODE_F6, 0x40},
    {SDL_SCANCODE_F7, 0x41},
    {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43},
    {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, 0x46},
    {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C},
    {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
    {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58},
    {SDL_SCANCODE_KP_ENTER, EXTENDED | 0x1C},
    {SDL_SCANCODE_RCTRL, EXTENDED | 0x1D},
    {SDL_SCANCODE_KP_DIVIDE, EXTENDED | 0x35},
    {SDL_SCANCODE_RALT, EXTENDED | 0x38},
    {SDL_SCANCODE_HOME, EXTENDED | 0x47},
    {SDL_SCANCODE_UP, EXTENDED | 0x48},
    {SDL_SCANCODE_PAGEUP, EXTENDED | 0x49},
    {SDL_SCANCODE_LEFT, EXTENDED | 0x4B},
    {SDL_SCANCODE_RIGHT, EXTENDED | 0x4D},
    {SDL_SCANCODE_END, EXTENDED | 0x4F},
    {SDL_SCANCODE_DOWN, EXTENDED | 0x50},
    {SDL_SCANCODE_PAGEDOWN, EXTENDED | 0x51},
    {SDL_SCANCODE_INSERT, EXTENDED | 0x52},
    {SDL_SCANCODE_DELETE, EXTENDED | 0x53},
};

// Shift, Ctrl and Alt as they were when the key event happened (not as they are now: a
// Shift released right after a letter must still capitalise it).
void take_shift_state(SDL_Keymod mod) {
    uint8_t f = keyboard.bios.flags;
    f = keymap::with_bit(f, keymap::LEFT_SHIFT, mod & KMOD_LSHIFT);
    f = keymap::with_bit(f, keymap::RIGHT_SHIFT, mod & KMOD_RSHIFT);
    f = keymap::with_bit(f, keymap::CTRL, mod & KMOD_CTRL);
    f = keymap::with_bit(f, keymap::ALT, mod & KMOD_ALT);
    keyboard.bios.flags = f;
}

// F11 and Alt+Enter switch between window and full screen, as on other desktop programs.
// The program gives neither key a meaning (no screen reads F11, Alt combinations do
// nothing), so they stay with the window.
bool fullscreen_key(keymap::Key key, bool alt) {
    return key == 0x57 || ((key == 0x1C || key == (EXTENDED | 0x1C)) && alt);
}

// F12 shows or hides the keyboard strip below the screen: no screen of the program reads
// it either.
constexpr keymap::Key STRIP_KEY = 0x58;

// A key that went down, after the shift and lock bits took its moment.
void strike(keymap::Key key, bool repeat) {
    if (fullscreen_key(key, keyboard.bios.flags & keymap::ALT)) {
        if (!repeat) toggle_fullscreen();
        return;
    }
    if (key == STRIP_KEY) {
        if (!repeat) toggle_strip();
        return;
    }
    keymap::press(keyboard.bios, key, repeat);
}

void key_down(const SDL_KeyboardEvent& event) {
    const SDL_Keymod mod = static_cast<SDL_Keymod>(event.keysym.mod);
    take_lock_state(mod);
    take_shift_state(mod);
    if (const std::optional<keymap::Key> key = pc_key(event.keysym.scancode))
        strike(*key, event.repeat != 0);
}

// Where the window reads the server's key presses itself, the shift bits follow the keys
// held, as SDL's would: a press tells whether a Shift (Ctrl, Alt) is down, and the presses
// of those keys tell which of the pair.
void take_held_shifts() {
    const auto& held = keyboard.held;
    uint8_t f = keyboard.bios.flags;
    f = keymap::with_bit(f, keymap::LEFT_SHIFT, held[0x2A]);
    f = keymap::with_bit(f, keymap::RIGHT_SHIFT, held[0x36]);
    f = keymap::with_bit(f, keymap::CTRL, held[0x1D] || held[EXTENDED | 0x1D]);
    f = keymap::with_bit(f, keymap::ALT, held[0x38] || held[EXTENDED | 0x38]);
    keyboard.bios.flags = f;
}

// One of a pair of shift keys is held when the server says one is: the one pressed last,
// or the left one when it went down elsewhere.
void hold_pair(keymap::Key left, keymap::Key right, bool down) {
    auto& held = keyboard.held;
    if (!down) {
        held[left] = held[right] = false;
    } else if (!held[left] && !held[right]) {
        held[left] = true;
    }
}

bool shift_key(keymap::Key key) {
    return key == 0x2A || key == 0x36 || key == 0x1D || key == (EXTENDED | 0x1D) || key == 0x38 ||
           key == (EXTENDED | 0x38);
}

// The PC key at a Linux key code: the codes of the main block and keypad are the scan codes
// of set 1; the grey keys have codes of their own.
std::optional<keymap::Key> linux_key(int code) {
    if ((code >= 0x01 && code <= 0x53) || (code >= 0x56 && code <= 0x58))
        return static_cast<keymap::Key>(code);
    constexpr struct {
        int code;
        keymap::Key key;
    } grey[] = {{96, EXTENDED | 0x1C},  {97, EXTENDED | 0x1D},  {98, EXTENDED | 0x35},
                {100, EXTENDED | 0x38}, {102, EXTENDED | 0x47}, {103, EXTENDED | 0x48},
                {104, EXTENDED | 0x49}, {105, EXTENDED | 0x4B}, {106, EXTENDED | 0x4D},
                {107, EXTENDED | 0x4F}, {108, EXTENDED | 0x50}, {109, EXTENDED | 0x51},
                {110, EXTENDED | 0x52}, {111, EXTENDED | 0x53}};
    for (const auto& g : grey)
        if (g.code == code) return g.key;
    return std::nullopt;
}

void server_key(const x11keys::KeyPress& press) {
    constexpr keymap::Key CAPS = 0x3A, NUM = 0x45;
    hold_pair(0x2A, 0x36, press.shift);
    hold_pair(0x1D, EXTENDED | 0x1D, press.ctrl);
    hold_pair(0x38, EXTENDED | 0x38, press.alt);
    uint8_t f = keymap::with_bit(keyboard.bios.flags, keymap::CAPS_LOCK, press.caps);
    f = keymap::with_bit(f, keymap::NUM_LOCK, press.num);
    const std::optional<keymap::Key> key = linux_key(press.code);
    // A lock key switches its lock as it goes down; the press says how it stood before.
    if (key == CAPS && !press.repeat) f ^= keymap::CAPS_LOCK;
    if (key == NUM && !press.repeat) f ^= keymap::NUM_LOCK;
    keyboard.bios.flags = f;
    if (key && shift_key(*key)) keyboard.held[*key] = true;
    take_held_shifts();
    if (key) strike(*key, press.repeat);
}

} // namespace

uint16_t terminal_key() {
    const int c = std::getchar();
    if (c == EOF) backend::terminate(0); // nobody left to press the key
    if (c == '\n') return 0x1C0D;
    const std::optional<keymap::Typed> typed = keymap::key_for_char(static_cast<char>(c));
    const uint16_t scan = typed ? static_cast<uint16_t>(typed->key << 8) : 0;
    return static_cast<uint16_t>(scan | static_cast<uint8_t>(c));
}

std::optional<keymap::Key> pc_key(SDL_Scancode code) {
    for (const Position& p : positions)
        if (p.code == code) return p.key;
    return std::nullopt;
}

void take_lock_state(SDL_Keymod mod) {
    uint8_t f = keyboard.bios.flags;
    f = keymap::with_bit(f, keymap::CAPS_LOCK, mod & KMOD_CAPS);
    f = keymap::with_bit(f, keymap::NUM_LOCK, mod & KMOD_NUM);
    keyboard.bios.flags = f;
}

void key_event(const SDL_KeyboardEvent& event) {
    // Where the window reads the key presses itself, SDL sees none but those it makes up
    // for the shift keys when the window comes back into focus, which is looked at then.
    if (x11keys::attached()) return;
    if (event.type == SDL_KEYDOWN)
        key_down(event);
    else
        take_shift_state(static_cast<SDL_Keymod>(event.keysym.mod));
}

bool attach_keys(SDL_Window* window) {
    return x11keys::attach(window, server_key);
}

void take_host_state() {
    if (x11keys::Held now{}; x11keys::held_keys(now)) {
        keyboard.held.reset();
        for (int code = 0; code < 256; ++code)
            if (now.held[code / 8] & (1u << (code % 8)))
                if (const std::optional<keymap::Key> key = linux_key(code); key && shift_key(*key))
                    keyboard.held[*key] = true;
        uint8_t f = keymap::with_bit(keyboard.bios.flags, keymap::CAPS_LOCK, now.caps);
        keyboard.bios.flags = keymap::with_bit(f, keymap::NUM_LOCK, now.num);
        take_held_shifts();
        return;
    }
    take_lock_state(SDL_GetModState());
    take_shift_state(SDL_GetModState());
}

} // namespace sdl

namespace backend {
using sdl::keyboard;

uint8_t keyboard_flags() {
    return keyboard.bios.flags;
}

// How long a poll that finds no key may wait: pacing.cpp.
bool key_waiting() {
    return pacing::poll();
}

uint16_t read_key() {
    if (!sdl::display.window) return sdl::terminal_key();
    pacing::wait_for_key();
    pacing::key_read();
    return keymap::take(keyboard.bios);
}

} // namespace backend
