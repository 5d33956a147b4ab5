// The keyboard strip: the chart's keyboard, smaller, in a picture of its own below the
// screen (platform/strip.h) where the machine has one, the caps of the next character of
// the model line lit while the learner types.
#pragma once
#include "takorin/chart/key_caps.h"

namespace takorin {

struct StripState {
    bool drawn = false; // the strip shows the layout below, the caps of LIT lit
    uint8_t thai = 0;   // the keys were Thai
    uint8_t kedmanee = 0;
    uint8_t next = 0; // for the next character
    CapSet lit = 0;
};
extern StripState strip_state;

// The strip brought up to the model line and the layout in force: a new layout (the
// language switch, the settings) redraws every cap, a new next character the caps lit
// before and now. Nothing when nothing changed, or on a machine without a strip.
void keyboard_strip();
// The caps the strip lights for CODE, the next character of the model line (0 at the
// end of the lesson).
CapSet strip_caps(uint8_t code);

} // namespace takorin
