// Which character each Thai code stands for, as Unicode, for the tools that turn UTF-8 text
// into lesson files and screen texts, and for tests. The program itself never uses Unicode.
#pragma once
#include <cstdint>

namespace takorin {

// Code point of a Thai code, or -1 for a code that stands for no character. ASCII maps to
// itself and the word gap 0xA0 to U+00A0 (no-break space).
int thai_to_unicode(uint8_t code);
// Thai code of a code point, or -1 when the Thai code has no place for it.
int unicode_to_thai(char32_t cp);

// The UTF-8 bytes of a code point (below 0x110000) into out; returns how many (1 to 4).
inline int utf8_encode(char32_t cp, char out[4]) {
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    const int n = cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
    static constexpr unsigned char lead[5] = {0, 0, 0xC0, 0xE0, 0xF0};
    for (int k = n - 1; k > 0; --k, cp >>= 6) out[k] = static_cast<char>(0x80 | (cp & 0x3F));
    out[0] = static_cast<char>(lead[n] | cp);
    return n;
}

} // namespace takorin
