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

} // namespace takorin
