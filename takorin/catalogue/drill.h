// Drill groups and line packing, shared by the program's drill of the weak keys and the
// course maker's drills of new keys: short repeated groups of the characters drilled, and
// tokens packed into lines as full as the practice screen allows. Fixed buffers only: the
// caller gives the storage.
#pragma once
#include <cstdint>

namespace takorin {

// Pieces of text one after another in caller-given storage.
struct TextList {
    uint8_t* bytes = nullptr;
    int room = 0;         // bytes
    int* start = nullptr; // where each piece begins; room for most + 1 entries
    int most = 0;         // pieces
    int count = 0;
    bool full = false; // a piece did not fit: the list is short of it
};

void text_list_init(TextList& list, uint8_t* bytes, int room, int* start, int most);
void text_list_clear(TextList& list);
bool text_list_add(TextList& list, const uint8_t* text, int length);
const uint8_t* text_list_at(const TextList& list, int i);
int text_list_length(const TextList& list, int i);
bool text_list_has(const TextList& list, const uint8_t* text, int length);

// Whether a piece of text may stand as a line (or a token): the caller's rule.
using SoundCheck = bool (*)(const uint8_t* text, int length, void* context);

// Tokens from..to-1 packed into lines, a space apart, each line as full as check allows; a
// token that is no sound line on its own is left out. Returns the lines, added to out
// when given.
int pack_tokens(const TextList& tokens, int from, int to, SoundCheck check, void* context,
                TextList* out);
// As pack_tokens over all tokens, but a pattern that takes several lines is shared out
// evenly among them (or one or two more), rather than leaving a lone token on its last line.
int pack_tokens_evenly(const TextList& tokens, SoundCheck check, void* context, TextList& out);

// The characters a drill needs a consonant for: a leading vowel goes before it; ะ า ำ, the
// vowels above and below and the tone marks after it.
bool thai_consonant(uint8_t c);
bool thai_leading_vowel(uint8_t c);
bool thai_after_consonant(uint8_t c);
bool thai_low_tail(uint8_t c); // ญ ฎ ฏ ฐ: a vowel below runs into the tail

// The smallest piece of text that shows c as it is typed: a following vowel or mark after
// the consonant base, a leading vowel before it, anything else alone. Returns its length
// (0: c needs a base and base is negative).
int drill_unit(uint8_t c, int base, bool thai, uint8_t out[2]);

// The repeated groups of a drill, as the delivered lessons begin: pattern 0 each unit three
// times, 1 the same backwards, 2 each unit twice, 3 and 4 all units in a row and backwards
// three times, 5 the units in pairs twice. A pattern that does not apply gives no tokens.
constexpr int drill_pattern_count = 6;
void drill_pattern(const TextList& units, int pattern, TextList& tokens);

} // namespace takorin
