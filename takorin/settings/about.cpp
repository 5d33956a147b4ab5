#include "takorin/settings/about.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "takorin/screen/keycaps.h"
#include "takorin/screen/panels.h"
#include "takorin/screen/raster.h"
#include "takorin/thai/line.h"

namespace takorin {

namespace {

// "โปรแกรมฝึกพิมพ์สัมผัส ไทย อังกฤษ" (touch-typing tutor, Thai and English), in the
// program's Thai code.
constexpr const char thai_credit[] = "\xD2\xB9\xC1\xD1\xA1\xC1\xBF\xBB\xDB\xA1\xBC\xD9\xBF\xBC"
                                     "\xE4\xC7\xDD\xBF\xBA\xDD\xC7 \xD4\xB5\xC0 \xCA\xDD\xA5\xA1"
                                     "\xC2\xC6";

} // namespace

int16_t abouttr(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    // The captions above the function-key row, which the window's bottom band overlaps.
    for (int i = 0; i < 5; ++i)
        boxfill(static_cast<int16_t>(94 + 80 * i), 408, static_cast<int16_t>(144 + 80 * i), 419,
                LIGHTCYAN);
    boxfill(495, 408, 543, 419, LIGHTCYAN);
    key_captions();

    winbox(static_cast<int16_t>(x1 - 50), static_cast<int16_t>(y1 - 100),
           static_cast<int16_t>(x2 - x1 + 100), static_cast<int16_t>(y2 - y1 + 132));

    rin_small("TAKORIN", 190, 190, YELLOW);
    rin_small("Thai & English keyboard trainer", 190, 240, YELLOW);
    rin_small("Re-created by the TAKORIN team", 190, 290, LIGHTCYAN);
    rin_small(thai_credit, 190, 320, LIGHTRED);

    setcolor(BLACK);
    settextstyle(SMALL_FONT, HORIZ_DIR, 4);
    outtextxy(155, 370, "Code: TAKORIN team");
    outtextxy(320, 370, "Pictures: TAKORIN team");

    const int key = getch();
    if (key == 0) getch(); // the scan code must not be left for the practice loop
    return static_cast<int16_t>(key);
}

} // namespace takorin
