/*
 * Translates a physical key and the keyboard flag byte into a 16-bit BIOS keystroke, finds the key
 * for a character or a key name, and queues keystrokes in a ring buffer. A key going down passes
 * from press to strike, which updates the lock bits and asks keystroke for the value, then to put;
 * take removes it at the other end. All changing state lies in the Keyboard the caller passes in.
 * Its shift and lock bits must be current before strike, because the translation reads them from
 * there.
 */
#include "platform/keymap.h"

#include "platform/backend.h"

#include <array>
#include <cstdio>
#include <string>

namespace keymap {
namespace {

// Main-block keys: scan code, character unshifted, character shifted, character with Ctrl
// (0: none).
struct MainKey {
    uint8_t scan;
    char plain, shifted;
    // Zero doubles as the "none" mark, so Ctrl+2, whose character really is NUL, cannot be held
    // here and is handled in keystroke.
    uint8_t ctrl;
};
constexpr MainKey main_keys[] = {
    {0x02, '1', '!', 0},     {0x03, '2', '@', 0},    {0x04, '3', '#', 0},    {0x05, '4', '$', 0},
    {0x06, '5', '%', 0},     {0x07, '6', '^', 0x1E}, {0x08, '7', '&', 0},    {0x09, '8', '*', 0},
    {0x0A, '9', '(', 0},     {0x0B, '0', ')', 0},    {0x0C, '-', '_', 0x1F}, {0x0D, '=', '+', 0},
    {0x10, 'q', 'Q', 0x11},  {0x11, 'w', 'W', 0x17}, {0x12, 'e', 'E', 0x05}, {0x13, 'r', 'R', 0x12},
    {0x14, 't', 'T', 0x14},  {0x15, 'y', 'Y', 0x19}, {0x16, 'u', 'U', 0x15}, {0x17, 'i', 'I', 0x09},
    {0x18, 'o', 'O', 0x0F},  {0x19, 'p', 'P', 0x10}, {0x1A, '[', '{', 0x1B}, {0x1B, ']', '}', 0x1D},
    {0x1E, 'a', 'A', 0x01},  {0x1F, 's', 'S', 0x13}, {0x20, 'd', 'D', 0x04}, {0x21, 'f', 'F', 0x06},
    {0x22, 'g', 'G', 0x07},  {0x23, 'h', 'H', 0x08}, {0x24, 'j', 'J', 0x0A}, {0x25, 'k', 'K', 0x0B},
    {0x26, 'l', 'L', 0x0C},  {0x27, ';', ':', 0},    {0x28, '\'', '"', 0},   {0x29, '`', '~', 0},
    {0x2B, '\\', '|', 0x1C}, {0x2C, 'z', 'Z', 0x1A}, {0x2D, 'x', 'X', 0x18}, {0x2E, 'c', 'C', 0x03},
    {0x2F, 'v', 'V', 0x16},  {0x30, 'b', 'B', 0x02}, {0x31, 'n', 'N', 0x0E}, {0x32, 'm', 'M', 0x0D},
    {0x33, ',', '<', 0},     {0x34, '.', '>', 0},    {0x35, '/', '?', 0},    {0x39, ' ', ' ', 0x20},
};

const MainKey* find_main(uint8_t scan) {
    for (const MainKey& k : main_keys)
        if (k.scan == scan) return &k;
    return nullptr;
}

bool is_letter(char c) {
    return c >= 'a' && c <= 'z';
}

// The scan code is promoted to int before the shift, so no bits are lost: scan 0x1E with 'a'
// (0x61) gives 0x1E61.
uint16_t pair(uint8_t scan, uint8_t ch) {
    return static_cast<uint16_t>(scan << 8 | ch);
}

// Keypad digits by scan code (Num Lock on), index scan - 0x47.
constexpr char keypad_digit[] = {'7', '8', '9', 0, '4', '5', '6', 0, '1', '2', '3', '0', '.'};

} // namespace

std::optional<uint16_t> keystroke(Key key, uint8_t flags) {
    const bool shift = flags & (LEFT_SHIFT | RIGHT_SHIFT);
    const bool ctrl = flags & CTRL;
    const bool alt = flags & ALT;
    const bool extended = key & EXTENDED;
    const uint8_t scan = static_cast<uint8_t>(key & 0xFF);

    // Grey keys go first because they share scan codes with keypad and main keys. The stored pair
    // drops the EXTENDED bit, so grey Home and keypad 7 without Num Lock both give 0x4700.
    if (extended) {
        if (scan == 0x1C) return pair(0x1C, ctrl ? 0x0A : 0x0D); // grey Enter
        if (scan == 0x35) return alt ? std::nullopt : std::optional<uint16_t>(pair(0x35, '/'));
        if (scan >= 0x47 && scan <= 0x53) { // grey cursor block: never digits
            // With Ctrl, Home, PgUp, Left, Right, End and PgDn get codes of their own; Up, Down,
            // Ins and Del store nothing.
            if (ctrl) {
                switch (scan) {
                case 0x47: return pair(0x77, 0);
                case 0x49: return pair(0x84, 0);
                case 0x4B: return pair(0x73, 0);
                case 0x4D: return pair(0x74, 0);
                case 0x4F: return pair(0x75, 0);
                case 0x51: return pair(0x76, 0);
                default: return std::nullopt;
                }
            }
            return pair(scan, 0);
        }
        return std::nullopt;
    }

    if (scan == 0x01) return pair(0x01, 0x1B);                         // Esc
    if (scan == 0x0E) return pair(0x0E, ctrl ? 0x7F : 0x08);           // Backspace
    // Character 0 tells Shift+Tab (0x0F00) from Tab (0x0F09).
    if (scan == 0x0F) return shift ? pair(0x0F, 0) : pair(0x0F, 0x09); // Tab
    if (scan == 0x1C) return pair(0x1C, ctrl ? 0x0A : 0x0D);           // Enter
    // The order of the tests sets the precedence: Alt over Ctrl over Shift. For F3 (scan 0x3D, n =
    // 2) they give 0x6A00, 0x6000 and 0x5600, and the bare key 0x3D00.
    if (scan >= 0x3B && scan <= 0x44) {                                // F1..F10
        const uint8_t n = static_cast<uint8_t>(scan - 0x3B);
        if (alt) return pair(static_cast<uint8_t>(0x68 + n), 0);
        if (ctrl) return pair(static_cast<uint8_t>(0x5E + n), 0);
        if (shift) return pair(static_cast<uint8_t>(0x54 + n), 0);
        return pair(scan, 0);
    }
    if (scan == 0x57 || scan == 0x58) { // F11, F12
        const uint8_t n = static_cast<uint8_t>(scan - 0x57);
        if (alt) return pair(static_cast<uint8_t>(0x8B + n), 0);
        if (ctrl) return pair(static_cast<uint8_t>(0x89 + n), 0);
        if (shift) return pair(static_cast<uint8_t>(0x87 + n), 0);
        return pair(static_cast<uint8_t>(0x85 + n), 0);
    }
    if (scan == 0x37) return pair(0x37, '*'); // keypad *
    if (scan == 0x4A) return pair(0x4A, '-'); // keypad -
    if (scan == 0x4E) return pair(0x4E, '+'); // keypad +
    // Keypad minus and plus lie inside this range and must have returned already; their entries in
    // keypad_digit are 0.
    if (scan >= 0x47 && scan <= 0x53) {       // keypad with Num Lock
        const char digit = keypad_digit[scan - 0x47];
        if (alt || ctrl) return std::nullopt;
        // Shift inverts Num Lock while held: with Num Lock on, scan 0x47 gives 0x4737 ('7'), and
        // with Shift as well 0x4700 (Home).
        const bool digits = (flags & NUM_LOCK) ? !shift : shift;
        if (digits && digit) return pair(scan, static_cast<uint8_t>(digit));
        if (scan == 0x4C) return std::nullopt; // keypad 5 without Num Lock stores nothing
        return pair(scan, 0);
    }

    const MainKey* k = find_main(scan);
    // Shift and lock keys are not in the table, so they end here without a keystroke.
    if (!k) return std::nullopt;
    if (alt) {
        // Alt with the top row gets a separate run of codes: '1' (0x02) becomes 0x7800 and '='
        // (0x0D) becomes 0x8300.
        if (scan >= 0x02 && scan <= 0x0D) return pair(static_cast<uint8_t>(0x76 + scan), 0);
        if (is_letter(k->plain)) return pair(scan, 0);
        return std::nullopt;
    }
    if (ctrl) {
        // Must precede the table test, which would take the 0 for "no character".
        if (scan == 0x03) return pair(0x03, 0); // Ctrl+2 is NUL
        if (k->ctrl) return pair(scan, k->ctrl);
        return std::nullopt;
    }
    bool upper = shift;
    // Caps Lock affects letters alone, and Shift undoes it: with both on, 'a' comes out lower
    // case.
    if (is_letter(k->plain) && (flags & CAPS_LOCK)) upper = !upper;
    return pair(scan, static_cast<uint8_t>(upper ? k->shifted : k->plain));
}

std::optional<Typed> key_for_char(char c) {
    for (const MainKey& k : main_keys) {
        // Testing the unshifted character first matters for the space, which is in both columns:
        // it is typed without Shift.
        if (k.plain == c) return Typed{k.scan, false};
        if (k.shifted == c) return Typed{k.scan, true};
    }
    return std::nullopt;
}

// Names are case-sensitive and tried from the most specific: the table, then F1 to F10, then a
// single character. A lone "F" is therefore the letter, with Shift.
std::optional<Typed> key_by_name(std::string_view name) {
    struct Named {
        const char* name;
        Key key;
    };
    static const Named named[] = {
        {"Esc", 0x01},
        {"Enter", 0x1C},
        {"Tab", 0x0F},
        {"Backspace", 0x0E},
        {"Space", 0x39},
        {"Up", EXTENDED | 0x48},
        {"Down", EXTENDED | 0x50},
        {"Left", EXTENDED | 0x4B},
        {"Right", EXTENDED | 0x4D},
        {"Home", EXTENDED | 0x47},
        {"End", EXTENDED | 0x4F},
        {"PgUp", EXTENDED | 0x49},
        {"PgDn", EXTENDED | 0x51},
        {"Ins", EXTENDED | 0x52},
        {"Del", EXTENDED | 0x53},
        {"KP7", 0x47},
        {"KP8", 0x48},
        {"KP9", 0x49},
        {"KP4", 0x4B},
        {"KP5", 0x4C},
        {"KP6", 0x4D},
        {"KP1", 0x4F},
        {"KP2", 0x50},
        {"KP3", 0x51},
        {"KP0", 0x52},
        {"KP.", 0x53},
        {"KP+", 0x4E},
        {"KP-", 0x4A},
        {"KP*", 0x37},
        {"KP/", EXTENDED | 0x35},
        {"KPEnter", EXTENDED | 0x1C},
        {"F11", 0x57},
        {"F12", 0x58},
    };
    for (const Named& n : named)
        if (name == n.name) return Typed{n.key, false};
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        const std::string digits(name.substr(1));
        int n = 0;
        // Converting the number back and comparing rejects spellings sscanf accepts, such as
        // "F01", "F+1" or "F1x". F10 gives 0x3B + 9 = 0x44.
        if (std::sscanf(digits.c_str(), "%d", &n) == 1 && n >= 1 && n <= 10 &&
            std::to_string(n) == digits)
            return Typed{static_cast<Key>(0x3B + n - 1), false};
    }
    if (name.size() == 1) return key_for_char(name[0]);
    return std::nullopt;
}

std::optional<uint16_t> strike(Keyboard& keyboard, Key key, bool repeat) {
    // Auto-repeat is excluded so that a held key switches the state once.
    if (key == 0x46 && !repeat) keyboard.flags ^= SCROLL_LOCK;
    const std::optional<uint16_t> stroke = keystroke(key, keyboard.flags);
    // Testing the keystroke instead of the key covers both grey Ins and keypad 0 acting as Ins;
    // keypad 0 as a digit gives 0x5230 and leaves the state alone. The switch happens even if
    // press then finds the buffer full.
    if (stroke == 0x5200 && !repeat) keyboard.flags ^= INSERT;
    return stroke;
}

bool put(Keyboard& keyboard, uint16_t stroke) {
    if (keyboard.count == Keyboard::SIZE) return false;
    // The free slot follows from head and count, so all 16 slots are usable and full differs from
    // empty. With head 14 and count 3 the stroke goes to slot 1.
    keyboard.buffer[(keyboard.head + keyboard.count) % Keyboard::SIZE] = stroke;
    ++keyboard.count;
    return true;
}

bool press(Keyboard& keyboard, Key key, bool repeat) {
    const std::optional<uint16_t> stroke = strike(keyboard, key, repeat);
    // A key without a keystroke counts as success, since nothing was dropped.
    if (!stroke || put(keyboard, *stroke)) return true;
    backend::bell(); // the PC's answer to a key it has no room for
    return false;
}

bool waiting(const Keyboard& keyboard) {
    return keyboard.count > 0;
}

uint16_t take(Keyboard& keyboard) {
    // Keystrokes made by keystroke have a nonzero scan code, so 0 cannot be mistaken for one; even
    // Ctrl+2 is 0x0300.
    if (keyboard.count == 0) return 0;
    const uint16_t stroke = keyboard.buffer[keyboard.head];
    keyboard.head = (keyboard.head + 1) % Keyboard::SIZE;
    --keyboard.count;
    return stroke;
}

uint8_t with_bit(uint8_t flags, uint8_t bit, bool on) {
    return static_cast<uint8_t>(on ? flags | bit : flags & ~bit);
}

} // namespace keymap
