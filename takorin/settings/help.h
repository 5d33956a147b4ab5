// The help screen: the six keys of the function-key row, each with a line in Thai.
#pragma once
#include <cstdint>

namespace takorin {

// Shows the help over the screen (the square 135-495 x 110-470), plays sound0 first when
// sound is non-zero, and returns the key that closed it (an extended key's second code).
int16_t mainhelp(int16_t sound);

} // namespace takorin
