// The drill of the weak keys: a lesson made on the spot from the characters the learner
// misses most, first in short repeated groups, then in everyday words of the language in use:
// those of its delivered lessons first, then those of the program's list (common_words.h).
// It is practised like any lesson under its own name and never becomes the stored lesson:
// the restart after it goes back to that one.
#pragma once
#include "takorin/drill/text_list.h"
#include "takorin/record/progress.h"

#include <cstdint>

namespace takorin {

// Storage of the drill's lists: its lines, the words gathered, those chosen for the lines,
// and scratch for the patterns' units, tokens and sound tokens. Some 43 KB, taken from the
// far heap only while a drill is made.
struct DrillStore {
    struct Part {
        uint8_t bytes[6144];
        int start[257];
    };
    Part lines, words, chosen, tokens, units, part;
};

struct DrillState {
    DrillStore* store = nullptr; // while the drill is open
    TextList lines, words, chosen, tokens, units, part;
};
extern DrillState weak_drill;

constexpr int drill_lines = 20;      // lines of a drill, as a made lesson has
constexpr int drill_group_lines = 8; // of them at most the repeated groups

// The characters to drill, weakest first, in the language in use (Thai while typed keys are
// Thai, else English): the weakest keys of the record's practices of the layout in force
// (progress gathered with it as its key_layout), or, with no such practice recorded, those
// of the current practice's counts by the same rule. Returns how many (up to
// progress_key_count).
int drill_chars(const Progress& progress, uint8_t* out);

// Takes the drill's store from the far heap (false when memory is short), and gives it back:
// make_drill and load_drill work between the two.
bool drill_open();
void drill_close();

// Makes the drill of these characters; false when no line can be made (or the drill is not
// open). Every line keeps
// sound_line (drill.h): the lesson checks, and the practice screen's width measured without
// drawing anything.
bool make_drill(const uint8_t* chars, int count);
// The drill made last into the pattern buffer; false (the lesson kept) when memory is short.
bool load_drill();
// Whether the pattern buffer holds the drill rather than a lesson of the catalogue.
bool drill_in_practice();

} // namespace takorin
