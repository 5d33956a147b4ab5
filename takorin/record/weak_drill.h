// The drill of the weak keys: a lesson made on the spot from the characters the learner
// misses most, first in short repeated groups, then in everyday words of the language in use:
// those of its delivered lessons first, then those of the program's list (common_words.h).
// It is practised like any lesson under its own name and never becomes the stored lesson:
// the restart after it goes back to that one.
#pragma once
#include "takorin/record/progress.h"

#include <cstdint>

namespace takorin {

constexpr int drill_lines = 20;      // lines of a drill, as a made lesson has
constexpr int drill_group_lines = 8; // of them at most the repeated groups

// The characters to drill, weakest first, in the language in use (Thai while typed keys are
// Thai, else English): the weakest keys of the record's practices of the layout in force
// (progress gathered with it as its key_layout), or, with no such practice recorded, those
// of the current practice's counts by the same rule. Returns how many (up to
// progress_key_count).
int drill_chars(const Progress& progress, uint8_t* out);

// Makes the drill of these characters; false when no line can be made. Every line passes
// the lesson checks and fits the practice screen: it is measured by the glyph engine on the
// practice screen's model line, drawn there in its background colour.
bool make_drill(const uint8_t* chars, int count);
// The drill made last into the pattern buffer; false (the lesson kept) when memory is short.
bool load_drill();
// Whether the pattern buffer holds the drill rather than a lesson of the catalogue.
bool drill_in_practice();

} // namespace takorin
