/*
 * Looks a word up in the sorted table of the language asked for, halving the range at each step.
 * The byte comparison takes the text by its length, so a word can be tested where it stands in a
 * larger buffer.
 */
#include "takorin/drill/common_words.h"

#include <cstring>

namespace takorin {

namespace {

// The word against the text, byte by byte as unsigned codes, a shorter one first.
int compare(const char* word, const uint8_t* text, int length) {
    const auto* w = reinterpret_cast<const uint8_t*>(word);
    for (int i = 0; i < length; ++i) {
        if (w[i] == 0) return -1;
        if (w[i] != text[i]) return w[i] < text[i] ? -1 : 1;
    }
    // The text is used up here: table word "asks" against text "ask" gives 1, and the search goes
    // on below it.
    return w[length] == 0 ? 0 : 1;
}

} // namespace

bool common_word(bool thai, const uint8_t* text, int length) {
    const char* const* words = thai ? common_thai_words : common_english_words;
    int low = 0, high = thai ? common_thai_words_count : common_english_words_count;
    while (low < high) {
        const int mid = (low + high) / 2;
        const int order = compare(words[mid], text, length);
        if (order == 0) return true;
        if (order < 0)
            low = mid + 1;
        else
            high = mid;
    }
    return false;
}

} // namespace takorin
