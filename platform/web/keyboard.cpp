// The keyboard: key events by physical position (KeyboardEvent.code) become BIOS keystrokes
// of a US PC/AT keyboard, whatever layout the computer uses. An event without a position
// (some injected or assistive input) is taken by its character or key name instead.
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/web/web.h"

#include <cstring>
#include <emscripten/emscripten.h>

namespace web {

keymap::Keyboard keyboard;

namespace {

using keymap::EXTENDED;

struct Position {
    const char* code;
    keymap::Key key;
};
constexpr Position positions[] = {
    {"Escape", 0x01},
    {"Digit1", 0x02},
    {"Digit2", 0x03},
    {"Digit3", 0x04},
    {"Digit4", 0x05},
    {"Digit5", 0x06},
    {"Digit6", 0x07},
    {"Digit7", 0x08},
    {"Digit8", 0x09},
    {"Digit9", 0x0A},
    {"Digit0", 0x0B},
    {"Minus", 0x0C},
    {"Equal", 0x0D},
    {"Backspace", 0x0E},
    {"Tab", 0x0F},
    {"KeyQ", 0x10},
    {"KeyW", 0x11},
    {"KeyE", 0x12},
    {"KeyR", 0x13},
    {"KeyT", 0x14},
    {"KeyY", 0x15},
    {"KeyU", 0x16},
    {"KeyI", 0x17},
    {"KeyO", 0x18},
    {"KeyP", 0x19},
    {"BracketLeft", 0x1A},
    {"BracketRight", 0x1B},
    {"Enter", 0x1C},
    {"ControlLeft", 0x1D},
    {"KeyA", 0x1E},
    {"KeyS", 0x1F},
    {"KeyD", 0x20},
    {"KeyF", 0x21},
    {"KeyG", 0x22},
    {"KeyH", 0x23},
    {"KeyJ", 0x24},
    {"KeyK", 0x25},
    {"KeyL", 0x26},
    {"Semicolon", 0x27},
    {"Quote", 0x28},
    {"Backquote", 0x29},
    {"ShiftLeft", 0x2A},
    {"Backslash", 0x2B},
    {"KeyZ", 0x2C},
    {"KeyX", 0x2D},
    {"KeyC", 0x2E},
    {"KeyV", 0x2F},
    {"KeyB", 0x30},
    {"KeyN", 0x31},
    {"KeyM", 0x32},
    {"Comma", 0x33},
    {"Period", 0x34},
    {"Slash", 0x35},
    {"ShiftRight", 0x36},
    {"NumpadMultiply", 0x37},
    {"AltLeft", 0x38},
    {"Space", 0x39},
    {"CapsLock", 0x3A},
    {"F1", 0x3B},
    {"F2", 0x3C},
    {"F3", 0x3D},
    {"F4", 0x3E},
    {"F5", 0x3F},
    {"F6", 0x40},
    {"F7", 0x41},
    {"F8", 0x42},
    {"F9", 0x43},
    {"F10", 0x44},
    {"NumLock", 0x45},
    {"ScrollLock", 0x46},
    {"Numpad7", 0x47},
    {"Numpad8", 0x48},
    {"Numpad9", 0x49},
    {"NumpadSubtract", 0x4A},
    {"Numpad4", 0x4B},
    {"Numpad5", 0x4C},
    {"Numpad6", 0x4D},
    {"NumpadAdd", 0x4E},
    {"Numpad1", 0x4F},
    {"Numpad2", 0x50},
    {"Numpad3", 0x51},
    {"Numpad0", 0x52},
    {"NumpadDecimal", 0x53},
    {"IntlBackslash", 0x56},
    {"F11", 0x57},
    {"F12", 0x58},
    {"NumpadEnter", EXTENDED | 0x1C},
    {"ControlRight", EXTENDED | 0x1D},
    {"NumpadDivide", EXTENDED | 0x35},
    {"AltRight", EXTENDED | 0x38},
    {"Home", EXTENDED | 0x47},
    {"ArrowUp", EXTENDED | 0x48},
    {"PageUp", EXTENDED | 0x49},
    {"ArrowLeft", EXTENDED | 0x4B},
    {"ArrowRight", EXTENDED | 0x4D},
    {"End", EXTENDED | 0x4F},
    {"ArrowDown", EXTENDED | 0x50},
    {"PageDown", EXTENDED | 0x51},
    {"Insert", EXTENDED | 0x52},
    {"Delete", EXTENDED | 0x53},
};

// Shift, Ctrl, Alt and the Caps and Num locks as the event had them. Which Shift is down
// is not in the event's state: both count as the left one.
void take_state(int mods) {
    uint8_t f = keyboard.flags;
    f = keymap::with_bit(f, keymap::LEFT_SHIFT, mods & MOD_SHIFT);
    f = keymap::with_bit(f, keymap::RIGHT_SHIFT, false);
    f = keymap::with_bit(f, keymap::CTRL, mods & MOD_CTRL);
    f = keymap::with_bit(f, keymap::ALT, mods & MOD_ALT);
    f = keymap::with_bit(f, keymap::CAPS_LOCK, mods & MOD_CAPS);
    f = keymap::with_bit(f, keymap::NUM_LOCK, mods & MOD_NUM);
    keyboard.flags = f;
}

} // namespace

std::optional<keymap::Key> pc_key(const char* code) {
    for (const Position& p : positions)
        if (std::strcmp(p.code, code) == 0) return p.key;
    return std::nullopt;
}

namespace {

// A key known only by its value: the US key that types its character, or the key of that
// name.
struct Unplaced {
    keymap::Key key;
    bool shift;
    char character; // 0 for a named key
};

std::optional<Unplaced> key_by_value(const char* value) {
    const size_t length = std::strlen(value);
    if (length == 1) {
        const char c = value[0];
        if (c < 32 || c > 126) return std::nullopt;
        const std::optional<keymap::Typed> typed = keymap::key_for_char(c);
        if (!typed) return std::nullopt;
        return Unplaced{typed->key, typed->shift, c};
    }
    // Key names that are also position names: a key of their own on the PC.
    static constexpr const char* named[] = {
        "Escape",     "Enter", "Tab", "Backspace", "ArrowUp",  "ArrowDown", "ArrowLeft",
        "ArrowRight", "Home",  "End", "PageUp",    "PageDown", "Insert",    "Delete",
        "F1",         "F2",    "F3",  "F4",        "F5",       "F6",        "F7",
        "F8",         "F9",    "F10", "F11",       "F12"};
    for (const char* name : named)
        if (std::strcmp(name, value) == 0) return Unplaced{*pc_key(name), false, 0};
    return std::nullopt;
}

} // namespace

std::optional<keymap::Key> unplaced_key(const char* value) {
    const std::optional<Unplaced> key = key_by_value(value);
    if (!key) return std::nullopt;
    if (key->character == 0) return key->key;
    // Shift as the US key needs it, or the other way round where Caps Lock turns the letter.
    const uint8_t as_typed =
        keymap::with_bit(keymap::with_bit(keyboard.flags, keymap::RIGHT_SHIFT, false),
                         keymap::LEFT_SHIFT, key->shift);
    const uint8_t turned = keymap::with_bit(as_typed, keymap::LEFT_SHIFT, !key->shift);
    keyboard.flags = as_typed;
    for (const uint8_t f : {as_typed, turned}) {
        const std::optional<uint16_t> stroke = keymap::keystroke(key->key, f);
        if (stroke && (*stroke & 0xFF) == static_cast<uint8_t>(key->character)) {
            keyboard.flags = f;
            break;
        }
    }
    return key->key;
}

} // namespace web

using web::keyboard;

// A key went down on the page: its position (code, empty when the event has none) and its
// value (KeyboardEvent.key). Returns 1 when it is a key of the PC keyboard.
extern "C" EMSCRIPTEN_KEEPALIVE int web_key_down(const char* code, const char* value, int mods,
                                                 int repeat) {
    web::take_state(mods);
    const std::optional<keymap::Key> key =
        code[0] != '\0' ? web::pc_key(code) : web::unplaced_key(value);
    if (!key) return 0;
    keymap::press(keyboard, *key, repeat != 0);
    return 1;
}

// A key went up, or the page lost the keyboard (every key counts as released then).
extern "C" EMSCRIPTEN_KEEPALIVE void web_key_up(int mods) {
    web::take_state(mods);
}

namespace backend {

uint8_t keyboard_flags() {
    return keyboard.flags;
}

bool key_waiting() {
    if (!keymap::waiting(keyboard)) web::poll();
    return keymap::waiting(keyboard);
}

uint16_t read_key() {
    while (!keymap::waiting(keyboard)) web::block();
    web::keys_were_read();
    return keymap::take(keyboard);
}

} // namespace backend
