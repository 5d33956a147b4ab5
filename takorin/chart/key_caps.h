// The keyboard as the chart (F3) and the keyboard strip draw it: the caps of a PC keyboard
// with the characters the layout in force gives them, each cap in its finger's colour,
// and which caps the next character takes.
#pragma once
#include <cstdint>

namespace takorin {

// Each finger's colour (the two hands alike: little, ring, middle, index), and the thumbs'.
extern const int16_t finger_colour[5];
// The two Thai layouts' names, in the program's code.
extern const char kedmanee_name[], pattachote_name[];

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

// The caps by number: the character keys row by row, then the others.
namespace caps {
enum : int { backspace = 47, tab, caps_lock, enter, left_shift, right_shift, space, count };
} // namespace caps
// The number of the character key in ROW (0-3), COLUMN.
int character_cap(int row, int column);
// A set of caps: bit N for cap N.
using CapSet = uint64_t;
constexpr CapSet cap_bit(int cap) {
    return CapSet{1} << cap;
}
// The caps that type PLACE: its key and the other hand's Shift, or Space, or Enter.
CapSet caps_of(const KeyPlace& place);
// The caps that type CODE in the layout in force: its key with the other hand's Shift, or
// for ำ where no key of the layout gives it the two keys that make it, ◌ํ and า. Empty when
// no key gives it.
CapSet caps_for(uint8_t code);

// A keyboard's size: the character rows from TOP, ROW_PITCH apart, each cap CAP_H high,
// the space bar SPACE_H high below them; where a cap's characters stand, from its top left
// corner (the x the character is centred on), as the cap's height leaves room.
struct Board {
    int top, row_pitch, cap_h, space_h;
    bool us_letters;                // Thai caps name their US key at the top left
    int thai_upper_x, thai_upper_y; // a Thai cap's character with Shift
    int thai_lower_x, thai_lower_y; // and without
    int letter_y;                   // an English letter key's one character, centred
    int sign_upper_x, sign_upper_y; // an English key of two signs: with Shift
    int sign_lower_x, sign_lower_y; // and without
    int mark_drop;                  // a mark on its dotted circle stands this much lower
};
// The chart's keyboard: caps 38 x 52 at a pitch of 40, from y 76.
extern const Board chart_board;

// Cap number CAP of BOARD, lit or not, with its characters in the layout in force.
void draw_cap(const Board& board, int cap, bool lit);
// Every cap of BOARD, those of LIT lit.
void draw_keyboard(const Board& board, CapSet lit);
// One character at its place on a cap, centred on x, in the small face (a mark on a dotted
// circle where its letter would stand).
void cap_character(uint8_t code, int x, int y, int16_t colour);

} // namespace takorin
