// The pieces of a drill, shared by the program's drill of the weak keys and the course
// maker's drills of new keys: the rule a made line keeps, the smallest unit that shows a
// character, short repeated groups of the units, and tokens packed into lines as full as the
// practice screen allows. Fixed buffers only: the caller gives the storage.
#pragma once
#include "takorin/drill/text_list.h"

#include <cstdint>

namespace takorin {

// How a line lies on the practice screen's model line: the pen of the glyph engine walked
// over it without ink in the face in use, from the model line's left x, a character taken
// only while the pen stands left of model_limit, as the practice screen takes it.
struct LineMeasure {
    int16_t last_x = 0; // the pen after the whole line: where its last glyph starts
    int cut = 0;        // first character (from 1) that is neither shown nor typed, 0 if none
    int16_t cut_x = 0;  // the pen before it (model_limit or beyond)
};
// Selects the big face; draws nothing. Control characters are not drawn.
LineMeasure measure_line(const uint8_t* text, int length);

// Whether a piece of text may stand as a line (or a token) of a made lesson: no blank at
// either end, every character one a key types, no mark nor ะ า ำ without a base before it, no
// lower vowel under a tail, and the whole line shown with its last glyph left of
// made_line_limit in the face in use.
bool sound_line(const uint8_t* text, int length);

// The rule a packing keeps: sound_line, or the caller's own over it.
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

// The repeated groups of a drill, as the delivered lessons begin, in the order a drill
// takes them. The row patterns and the pairs are of single-character units only.
enum class DrillPattern {
    each_thrice,           // each unit three times: ฟฟฟ ดดด
    each_thrice_backwards, // the same from the last unit
    each_twice,            // each unit twice
    row_thrice,            // all units in a row, three times
    row_backwards_thrice,  // the row backwards, three times
    pairs_twice,           // the units in pairs, each pair twice
};
constexpr int drill_pattern_count = 6;
// The tokens of a pattern added to tokens; a pattern that does not apply gives none.
void drill_pattern(const TextList& units, DrillPattern pattern, TextList& tokens);

} // namespace takorin
