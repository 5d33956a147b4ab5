// A US PC/AT keyboard: physical keys by their scan code (set 1), and the (character,
// scan code) pair the BIOS keyboard service gives for a key under the shift and lock
// states. Every backend (window, page, simulated PC) uses it, so the program sees the same
// keystrokes whatever the host's keyboard layout.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace keymap {

// A physical key: its scan code, plus EXTENDED for the grey keys that share a scan
// code with a keypad key (cursor block, grey Enter and slash).
using Key = uint16_t;
constexpr Key EXTENDED = 0x100;

// Keyboard flag byte bits (0040:0017).
constexpr uint8_t RIGHT_SHIFT = 0x01, LEFT_SHIFT = 0x02, CTRL = 0x04, ALT = 0x08;
constexpr uint8_t SCROLL_LOCK = 0x10, NUM_LOCK = 0x20, CAPS_LOCK = 0x40, INSERT = 0x80;

// The keystroke (scan << 8 | character) the BIOS stores for key under flags, or nothing
// for keys that store none (shift and lock keys themselves, unassigned combinations).
std::optional<uint16_t> keystroke(Key key, uint8_t flags);

// The key and whether Shift is needed to type character c (32..126) on a US keyboard.
struct Typed {
    Key key;
    bool shift;
};
std::optional<Typed> key_for_char(char c);

// Key names: Esc Enter Tab Backspace Space F1..F12 Up Down Left Right Home End PgUp PgDn
// Ins Del KP0..KP9 KP. KP+ KP- KP* KP/ KPEnter, and one printable character (the key
// that carries it; see key_for_char).
std::optional<Typed> key_by_name(std::string_view name);

// The BIOS keyboard as the program sees it, one for every backend: the flag byte at
// 0040:0017 and the type-ahead buffer of 16 keystrokes. A backend keeps the shift and lock
// bits of the flags as its host keyboard has them; the rest happens here.
struct Keyboard {
    static constexpr int SIZE = 16;
    uint8_t flags = 0;
    uint16_t buffer[SIZE] = {};
    int head = 0;
    int count = 0;
};
// A key went down (repeat: it is held): Scroll Lock and Ins switch their states as on a PC.
// Returns the keystroke it gives under the flags, if any; nothing is stored yet.
std::optional<uint16_t> strike(Keyboard& keyboard, Key key, bool repeat);
// Stores a keystroke after the others; false when the buffer has no room for it.
bool put(Keyboard& keyboard, uint16_t stroke);
// A key as a PC takes it: struck, and its keystroke stored. A full buffer drops the
// keystroke and beeps. False when it was dropped.
bool press(Keyboard& keyboard, Key key, bool repeat);
// True when a keystroke waits.
bool waiting(const Keyboard& keyboard);
// Removes the oldest keystroke; 0 when none waits.
uint16_t take(Keyboard& keyboard);
// flags with bit set or cleared.
uint8_t with_bit(uint8_t flags, uint8_t bit, bool on);

} // namespace keymap
