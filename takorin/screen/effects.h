// The fixed sound effects of the PC speaker. Each blocks until done and ends silent.
#pragma once
#include <cstdint>

namespace takorin {

int16_t sfire1(); // the click of a raised key cap
int16_t sfire();  // one step of the exit animation
int16_t tsound(); // the falling, slowing tune at exit
void sound0();    // falling arpeggio: the command menu and the help screen open
void sound1();    // low rising arpeggio: the start-up help closes

} // namespace takorin
