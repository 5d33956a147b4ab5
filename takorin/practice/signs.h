// The keyboard-language sign and the sound sign of the practice screen.
#pragma once
#include "takorin/screen/effects.h"

#include <cstdint>

namespace takorin {

// Shows the keyboard language: Thai when thai is non-zero.
void setkeythai(int16_t thai);
void checkkey(int16_t thai);

// Flips the sound state and draws it (the F9 key).
void sswapsound();

} // namespace takorin
