// The fixed sound effects of the PC speaker, each blocking until done and ending silent, and
// whether the learner has the program sound at all.
#pragma once
#include <cstdint>

namespace takorin {

struct SoundState {
    int16_t sstat = 0;  // 0: sounds on; 1: sounds off
    int16_t sound2 = 0; // what the next sswapsound draws: 0 the on state, 1 the off state
};
extern SoundState sounds;

int16_t sfire1(); // the click of a raised key cap
int16_t sfire();  // one step of the exit animation
int16_t tsound(); // the falling, slowing tune at exit
void sound0();    // falling arpeggio: the command menu and the help screen open
void sound1();    // low rising arpeggio: the start-up help closes

// From the settings file's sound byte (non-zero: on); the next sswapsound draws it.
void setsound(int16_t sound);

} // namespace takorin
