// The window on an X server, spoken to directly: the picture goes out as images of the rows
// that changed, all of a frame in one write and without a round trip, from a buffer of a few
// rows rather than a window-sized surface; waits watch the server's connection without
// asking SDL to look for events. Elsewhere (Wayland, other visuals) the window falls back on
// SDL's window surface and event wait.
#pragma once
#include <SDL.h>

#include <cstdint>

namespace x11win {

// Takes the X window behind an SDL window; false when it has none that we can draw into.
bool attach(SDL_Window* window);
void detach();
bool attached();

// A buffer for an image of WIDTH x ROWS pixels (0xAARRGGBB), at most 64 KB, with stride(WIDTH)
// pixels from one row to the next: callers send a tall area in slices of slice_rows(WIDTH).
// The image goes to the server with a plain XPutImage.
int slice_rows(int width);
uint32_t* image(int width, int rows);
int stride(int width);
// Sends the image last asked for to (x, y) of the window.
void put(int x, int y, int width, int rows);
// Fills an area of the window with black.
void black(int x, int y, int width, int height);
// Sends what is queued for the server.
void flush();

// Waits up to TIMEOUT_MS for the server to send something (or a signal); true when it
// did, or when something is already queued.
bool wait(int timeout_ms);

} // namespace x11win
