// The command menu of F10, the way into the lesson catalogue, the restart after new
// settings, and the pause box.
#pragma once
#include <cstdint>

namespace takorin {

// The items of the command menu, from the top; F4 to F8 choose the first five at once.
enum MenuItem : int16_t {
    menu_select_lesson = 1,
    menu_analyzer,
    menu_about,
    menu_settings,
    menu_restart,
    menu_exit,
};

// The menu; menu_exit when the learner confirmed leaving the program, otherwise 0.
int16_t trmenu();
int16_t dispmenuf10();
// One item frame, 202 x 27, with its top-left corner cut off.
int16_t frameoff(int16_t x1, int16_t y1);
// The lesson catalogue over the saved practice screen (the caller has called savescrg);
// 1 when a lesson was chosen and practice restarted on it, 0 when left without a choice.
int16_t tropen();
// The restart after the settings screen has saved (the caller has called savescrg), the
// lesson's first lines shown.
void trsetted();
// The drill of these weak characters in place of the lesson, over the practice screen (the
// caller has restored it); the stored lesson comes back at the next restart. When no drill
// can be made the practice goes on untouched.
void practise_drill(const uint8_t* chars, int count);
// The pause box with text; waits for one key.
void freeze(const char* text);

} // namespace takorin
