// Everyday words of each language, the only words the drill of the weak keys gives: a drill
// group of a lesson ("asdf", "ดา") or a rare word is never offered as a word. The tables are
// built from the project's word lists (common_word_table.cpp).
#pragma once
#include <cstdint>

namespace takorin {

// In the Thai code, sorted byte by byte.
extern const char* const common_thai_words[];
extern const int common_thai_words_count;
extern const char* const common_english_words[];
extern const int common_english_words_count;

// Whether the text is one of the everyday words of the language.
bool common_word(bool thai, const uint8_t* text, int length);

} // namespace takorin
