// The copy of the whole screen taken before a window opens over the practice screen and
// put back when it closes: three bands of 160 rows. One set, so saves never nest.
#pragma once
#include <cstdint>

namespace takorin {

struct ScreenSave {
    uint16_t gsize1 = 0, gsize2 = 0, gsize3 = 0; // image sizes of the three bands
    void* gbuffer1 = nullptr;                    // rows 0-159
    void* gbuffer2 = nullptr;                    // rows 160-319
    void* gbuffer3 = nullptr;                    // rows 320-479
    bool failed = false;                         // the last save could not be made
    // What draws the screen afresh when there is no copy to put back.
    void (*redraw)() = nullptr;
};
extern ScreenSave screen_save;

// Saves the whole screen into three newly allocated bands. When a band cannot be had it
// says so, waits for a key and keeps no copy at all.
int16_t savescrg();
// Puts the bands back and frees them; when the save had failed it draws the screen afresh
// with redraw instead.
void restorescrg();

} // namespace takorin
