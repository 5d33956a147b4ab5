// The keyboard-language sign and the sound state of the practice screen.
#pragma once
#include <cstdint>

namespace takorin {

struct SoundState {
    int16_t sstat = 0;  // 0: sounds on; 1: sounds off
    int16_t sound2 = 0; // what the next sswapsound draws: 0 the on state, 1 the off state
};
extern SoundState sounds;

// Shows the keyboard language: Thai when thai is non-zero.
void setkeythai(int16_t thai);
void checkkey(int16_t thai);

// From the settings file's sound byte (non-zero: on); the next sswapsound draws it.
void setsound(int16_t sound);
// Flips the sound state and draws it (the F9 key).
void sswapsound();

} // namespace takorin
