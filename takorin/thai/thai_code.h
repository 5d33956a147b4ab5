// The Thai code: vertical classes of its characters, the two Thai keyboard layouts and the
// keyboard language flags.
#pragma once
#include <cstdint>

namespace takorin {

// Vertical class of codes 0x80..0xFF (entry i is code 0x80 + i).
extern const uint8_t Level[128];
// Kedmanee and Pattachote: ASCII key (as the BIOS returns it) -> Thai code.
extern const uint8_t Kasam[128];
extern const uint8_t Patta[128];

// The vertical classes.
constexpr uint8_t LEVEL_RAISED = 0;    // โ ใ ไ
constexpr uint8_t LEVEL_ASCENDER = 1;  // ป ฝ ฟ
constexpr uint8_t LEVEL_AM = 2;        // ำ
constexpr uint8_t LEVEL_BASE = 3;      // everything else
constexpr uint8_t LEVEL_LOW = 10;      // ◌ุ ◌ู
constexpr uint8_t LEVEL_HIGH = 20;     // ◌ิ ◌ี ◌ึ ◌ื ◌ํ ◌็
constexpr uint8_t LEVEL_HIGH_MID = 21; // ◌ั
constexpr uint8_t LEVEL_TONE = 30;     // ◌่ ◌๊ ◌๋
constexpr uint8_t LEVEL_TONE_MID = 31; // ◌้ ◌์

// Class of any code; codes below 0x80 count as ordinary base characters.
inline uint8_t level_of(uint8_t code) {
    return code >= 0x80 ? Level[code - 0x80] : LEVEL_BASE;
}

// A mark: drawn over or under the base glyph before it, with no advance of its own. ะ า ำ
// follow a consonant too but are base glyphs, drawn by themselves.
inline bool is_mark(uint8_t code) {
    return level_of(code) >= LEVEL_LOW;
}

// Codes with a rule of their own.
constexpr uint8_t grave = 0x60;         // the key that switches the keyboard language
constexpr uint8_t end_of_lesson = 0x1A; // after a lesson's last line; a scan past it reads it
constexpr uint8_t word_gap = 0xA0;      // a gap no key types
constexpr uint8_t O_ANG = 0xCA;         // อ, the letter a mark is shown on by itself
constexpr uint8_t SARA_AA = 0xCE;       // า
constexpr uint8_t SARA_AM = 0xCF;       // ำ, drawn as ◌ํ over the base and า after it
constexpr uint8_t NIKHAHIT = 0xDE;      // ◌ํ

struct LayoutState {
    uint8_t ThaiKey = 0;   // non-zero: typed keys are Thai (translated through the layout)
    uint8_t Kasammane = 1; // non-zero: Kedmanee, zero: Pattachote
};
extern LayoutState layout;

// A key through the layout in use; keys of 0x80 and above are returned unchanged.
inline uint8_t layout_key(uint8_t key) {
    if (key >= 0x80) return key;
    return layout.Kasammane ? Kasam[key] : Patta[key];
}

} // namespace takorin
