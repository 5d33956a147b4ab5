// The keyboard chart (F3): where every key of the layout in force is, the finger that
// types it, and the key of the next character of the model line lit.
#pragma once
#include <cstdint>

namespace takorin {

// Where a character is typed in the layout in force.
struct KeyPlace {
    int row = -1, column = -1; // the character key (rows 0-3), -1 when none
    bool shift = false;        // with Shift
    bool space = false, enter = false;
};

// The place of code; false when no key of the layout gives it.
bool key_place(uint8_t code, KeyPlace& place);
// Which Shift goes with a key: the other hand's, as touch typists are taught (true: the right).
bool right_shift_for(const KeyPlace& place);
// The chart, modal; Esc, Enter or F3 leaves it. The caller saves and restores the screen.
void keyboard_chart();

} // namespace takorin
