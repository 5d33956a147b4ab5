/*
 * Holds the shared font state and switches it between the two faces by copying one row of
 * constants. The selection takes the face pointer as it is at that moment, so it must be repeated
 * after a face is allocated.
 */
#include "takorin/thai/font.h"

namespace takorin {

FontState font;

namespace {

struct Metrics {
    int16_t charwide, charwidebyte, charhigh, far_be_char, Shift_down, Shift_low, Shift_up,
        Shift_highest, Shift_Front, rear_20;
    uint16_t file_length;
};

// Less the 598-byte header, file_length leaves 61440 bitmap bytes here.
constexpr Metrics BIG = {48, 6, 40, 5, 7, 36, 39, 52, 6, 20, 62038};
constexpr Metrics SMALL = {16, 2, 24, 2, 10, 15, 23, 30, 3, 10, 12886};

} // namespace

void Chang_font(int16_t iBig_font, int16_t Chang) {
    if (Chang == 0) return;
    const Metrics& m = iBig_font ? BIG : SMALL;
    font.pFont = iBig_font ? font.pBig_font : font.pSmall_font;
    font.charwide = m.charwide;
    font.charwidebyte = m.charwidebyte;
    font.charhigh = m.charhigh;
    font.far_be_char = m.far_be_char;
    font.Shift_down = m.Shift_down;
    font.Shift_low = m.Shift_low;
    font.Shift_up = m.Shift_up;
    font.Shift_highest = m.Shift_highest;
    font.Shift_Front = m.Shift_Front;
    font.rear_20 = m.rear_20;
    font.file_length = m.file_length;
}

} // namespace takorin
