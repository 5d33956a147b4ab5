// The command menu of F10, the way into the lesson catalogue, the restart after new
// settings, and the pause box.
#pragma once
#include <cstdint>

// 6 when the learner confirmed leaving the program, otherwise 0.
int16_t trmenu();
int16_t dispmenuf10();
int16_t frameoff(int16_t x1, int16_t y1);
// 1 when a lesson was chosen and practice restarted on it; the caller saved the screen.
int16_t tropen();
// Restart after saved settings; the caller saved the screen.
void trsetted();
// The pause box with text; waits for one key.
void freeze(const char* text);
