// The keyboard strip: a second picture, 640 x strip::HEIGHT pixels in the screen's 16
// colours, that the window and the web page show below the screen (and the simulated PC
// in its shots, when asked). It is not display memory: the program draws it with the same
// services between begin and end, and the screen takes none of those writes.
#pragma once

namespace strip {

constexpr int HEIGHT = 160;

// The drawing services (display memory, the graphics library) write the strip from now,
// with the library's settings as the strip's last drawing left them; false, and nothing
// changes, on a machine without a strip.
bool begin();
// Back to the screen, the library's settings as they were at begin.
void end();

} // namespace strip
