// The pause box: it covers a small area of the practice screen, saved on its own.
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/heap.h"
#include "takorin/keys.h"
#include "takorin/practice/menu.h"
#include "takorin/screen/box256.h"
#include "takorin/screen/keycaps.h"
#include "takorin/screen/panels.h"
#include "takorin/screen/raster.h"

namespace takorin {

void freeze(const char* text) {
    // Without memory for the save the box is still shown, and closed without putting back
    // what was under it.
    void* under = farmalloc(imagesize(190, 223, 450, 293));
    if (under) getimage(190, 223, 450, 293, under);

    boxon(190, 223, 260, 70);
    boxfill(191, 224, 449, 292, LIGHTGRAY);
    settextstyle(SMALL_FONT, HORIZ_DIR, 4);
    setcolor(YELLOW);
    outtextxy(270, 243, text);
    outtextxy(240, 263, " .Touch me again  ..Please.");

    foff(494, 421, 0, "Ins");
    boxfill(495, 409, 543, 418, LIGHTRED);
    settextstyle(SMALL_FONT, HORIZ_DIR, 4); // the cap's label left the default font set
    setcolor(YELLOW);
    outtextxy(500, 410, "Pause");

    modal_key();

    box256(495, 409, 544, 418, 3, 7);
    setcolor(RED);
    outtextxy(500, 410, "Pause");

    // The Freeze sign becomes the Life sign again.
    boxfill(355, 70, 412, 102, BLACK);
    setcolor(LIGHTCYAN);
    outtextxy(358, 70, "  .Life.");
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    line(358, 83, 410, 83);
    line(410, 83, 384, 100);
    line(384, 100, 358, 83);
    setfillstyle(SOLID_FILL, LIGHTCYAN);
    floodfill(383, 90, LIGHTCYAN);

    fon(494, 421, 0, "Ins");
    if (under) {
        putimage(190, 223, under, COPY_PUT);
        farfree(under);
    }
}

} // namespace takorin
