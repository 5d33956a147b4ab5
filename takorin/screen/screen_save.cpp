/*
 * Keeps one copy of the 640 x 480 screen in three heap bands, from savescrg until restorescrg puts
 * it back and frees it. If memory runs out, the failed flag makes the restore call the redraw
 * callback instead. Only one copy is held, so a save must be followed by its restore before the
 * next save.
 */
#include "takorin/screen/screen_save.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/heap.h"

#include <initializer_list>

namespace takorin {

ScreenSave screen_save;

namespace {

void release() {
    ScreenSave& s = screen_save;
    for (void** band : {&s.gbuffer1, &s.gbuffer2, &s.gbuffer3}) {
        if (*band) farfree(*band);
        *band = nullptr;
    }
}

} // namespace

int16_t savescrg() {
    ScreenSave& s = screen_save;
    // A band of 160 rows in 16 colours takes about 51,200 bytes, which fits a 16-bit size; the
    // whole screen would not. The bands have equal dimensions, so gsize1 serves for each.
    s.gsize1 = static_cast<uint16_t>(imagesize(0, 0, 639, 159));
    s.gsize2 = static_cast<uint16_t>(imagesize(0, 160, 639, 319));
    s.gsize3 = static_cast<uint16_t>(imagesize(0, 320, 639, 479));
    s.gbuffer1 = farmalloc(s.gsize1);
    s.gbuffer2 = farmalloc(s.gsize1);
    s.gbuffer3 = farmalloc(s.gsize1);
    if (!s.gbuffer1 || !s.gbuffer2 || !s.gbuffer3) {
        outtextxy(300, 200, "not enougn memo int savescrg()");
        if (getch() == 0) getch(); // a function key's second code too
        // No copy then: the restore draws the screen afresh.
        release();
        // The return value is 0 either way; only this flag tells the restore that there is no
        // copy.
        s.failed = true;
        return 0;
    }
    s.failed = false;
    getimage(0, 0, 639, 159, s.gbuffer1);
    getimage(0, 160, 639, 319, s.gbuffer2);
    getimage(0, 320, 639, 479, s.gbuffer3);
    return 0;
}

void restorescrg() {
    ScreenSave& s = screen_save;
    if (s.failed) {
        s.failed = false;
        if (s.redraw) s.redraw();
        return;
    }
    if (!s.gbuffer1 || !s.gbuffer2 || !s.gbuffer3) return;
    putimage(0, 0, s.gbuffer1, COPY_PUT);
    putimage(0, 160, s.gbuffer2, COPY_PUT);
    putimage(0, 320, s.gbuffer3, COPY_PUT);
    release();
}

} // namespace takorin
