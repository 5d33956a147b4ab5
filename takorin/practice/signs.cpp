#include "takorin/practice/signs.h"

#include "platform/graphics.h"
#include "takorin/screen/keycaps.h"
#include "takorin/screen/panels.h"
#include "takorin/screen/raster.h"

namespace takorin {

void setkeythai(int16_t thai) {
    checkkey(thai);
}

void checkkey(int16_t thai) {
    // The language sign: sunken with "THA", raised with "ENG".
    boxfill(67, 18, 97, 33, LIGHTGRAY);
    edged_frame(67, 18, 97, 33, 96, thai ? BLACK : WHITE, thai ? WHITE : BLACK);
    setcolor(YELLOW);
    settextstyle(SMALL_FONT, HORIZ_DIR, 5);
    outtextxy(71, 20, thai ? "THA" : "ENG");
    // The "~" key cap stays down while Thai is typed, and its caption lit.
    if (thai)
        foff(414, 421, 9, "~");
    else
        fon(414, 421, 9, "~");
    key_caption(415, 427, "T/E", thai != 0);
}

void sswapsound() {
    if (sounds.sound2 == 0) {
        sounds.sound2 = 1;
        // The red dot in the ring of the sound sign, with its tick.
        setcolor(LIGHTRED);
        line(438, 79, 444, 81);
        circle(443, 79, 5);
        setfillstyle(SOLID_FILL, LIGHTRED);
        floodfill(443, 79, LIGHTRED);
        key_caption(255, 259, "Sound", true);
        foff(254, 421, 4, "F9");
        sounds.sstat = 0;
    } else {
        setfillstyle(SOLID_FILL, BLACK);
        floodfill(447, 79, BLACK); // the dot and its tick go
        sounds.sound2 = 0;
        fon(254, 421, 4, "F9");
        sounds.sstat = 1;
        key_caption(255, 259, "Sound", false);
    }
}

} // namespace takorin
