// The command menu of F10, the way into the lesson catalogue, the restart after new
// settings, and the pause box.
#pragma once
#include <cstdint>

// The menu; 6 when the learner confirmed leaving the program, otherwise 0.
int16_t trmenu();
int16_t dispmenuf10();
// One item frame, 202 x 27, with its top-left corner cut off.
int16_t frameoff(int16_t x1, int16_t y1);
// The lesson catalogue over the saved practice screen (the caller has called savescrg);
// 1 when a lesson was chosen and practice restarted on it, 0 when left without a choice.
int16_t tropen();
// The restart after the settings screen has saved (the caller has called savescrg).
void trsetted();
// The pause box with text; waits for one key.
void freeze(const char* text);
