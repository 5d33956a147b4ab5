// The "SELECT LESSON" screen: a grid of the lesson file names, 40 to a page, with a preview
// of the highlighted lesson's first bytes.
#pragma once
#include <cstdint>

namespace takorin {

// The screen, over the column-frame backdrop. 1 after loading the chosen lesson and making
// it current, 27 when left with Esc (nothing loaded).
int16_t mainopen();
// One page of names from lesson begin: 10 to a column, none from lastfile on.
int16_t dispfile(int16_t begin, int16_t x1, int16_t farb, int16_t farx, int16_t lastfile);
// The name and the preview of lesson number; ends the program when its file cannot be read.
int16_t readproc(int16_t number);

} // namespace takorin
