// The host terminal as park's PC: what the executable's main does around the program.
#pragma once

namespace hostpc {

// Gives the terminal back as the program found it: colours reset, cursor shown.
void finish();

} // namespace hostpc
