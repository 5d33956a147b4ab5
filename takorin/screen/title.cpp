/*
 * Draws the text twice, the shadow first, so that the coloured letters cover it where they
 * overlap.
 */
#include "takorin/screen/title.h"

#include "platform/graphics.h"

namespace takorin {

void shadowed_title(int x, int y, int size, const char* text, int color) {
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, size);
    setcolor(LIGHTCYAN);
    outtextxy(x + 1, y + 1, text);
    setcolor(color);
    outtextxy(x, y, text);
}

} // namespace takorin
