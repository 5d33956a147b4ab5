// The keyboard chart (F3): where every key of the layout in force is, the finger that
// types it, and the key of the next character of the model line lit.
#pragma once
#include "takorin/chart/key_caps.h"

namespace takorin {

// The chart, modal; Esc, Enter or F3 leaves it. The caller saves and restores the screen.
void keyboard_chart();

} // namespace takorin
