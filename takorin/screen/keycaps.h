// The 50 x 50 key caps of the function-key row, pressed and raised.
#pragma once
#include <cstdint>

namespace takorin {

// Raised cap at (xx, yy), without label.
int16_t button(int16_t xx, int16_t yy);
// Pressed cap with its label ch, x an extra offset of the label; menuoff is the F10 cap.
int16_t foff(int16_t xx, int16_t yy, int16_t x, const char* ch);
int16_t menuoff(int16_t xx, int16_t yy);
// Raised cap with its label and the key click; menuon is the F10 cap at (334, 421).
int16_t fon(int16_t xx, int16_t yy, int16_t x, const char* ch);
int16_t menuon();
// The red captions above the caps: Exit, Help, Sound, Menu and T/E (Pause is the
// practice screen's own).
void key_captions();
// One caption, text at (text_x, 410), on its field (x, 409)-(x + 49, 418): lit light cyan
// while its key acts, else in the screen's dither.
void key_caption(int16_t x, int16_t text_x, const char* text, bool lit);
// A dark-grey stroke inside the practice text area, where it does not show. Some callers
// pass a 0, which it ignores.
void scr2(int16_t unused = 0);

} // namespace takorin
