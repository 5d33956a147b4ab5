// The way out: the quit dialog and the exit sequence.
#pragma once
#include <cstdint>

namespace takorin {

int16_t quitdos();
int16_t frameon(int16_t x1, int16_t y1);
int16_t exitdos1();
int16_t exitlogo(int16_t xx, int16_t yy);
int16_t pfade(int16_t no);

} // namespace takorin
