// Bevelled frames and the framed window with rivets, lit from the top right.
#pragma once
#include <cstdint>

// Frames around (x, y)-(x + size, y + high); the field inside is the caller's.
int16_t boxon(int16_t x, int16_t y, int16_t size, int16_t high);  // raised
int16_t boxoff(int16_t x, int16_t y, int16_t size, int16_t high); // sunken
// Window (xx, yy)-(xx + sx, yy + sy): light grey, bevelled border, four rivets.
int16_t winbox(int16_t xx, int16_t yy, int16_t sx, int16_t sy);
