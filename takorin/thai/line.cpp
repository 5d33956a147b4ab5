#include "takorin/thai/line.h"

#include "takorin/screen/raster.h"
#include "takorin/thai/font.h"
#include "takorin/thai/glyph.h"

#include <cstddef>

namespace takorin {

LineState lines;

int16_t rin_small(const uint8_t* ch, int16_t x, int16_t y, int16_t color) {
    select_raster_color(color);
    // The string goes on from the typing pen's last base (its gap before the first character)
    // on a pen of its own, so the practice lines never see it.
    Pen pen = lines.pen;
    pen.char_x = x;
    pen.rear_char = 0;
    Chang_font(0, 1);
    for (size_t i = 0; ch[i]; ++i)
        pen = Dis_char(pen, ch[i], i > 0 ? ch[i - 1] : 0, ch[i + 1], y, color);
    return 0;
}

} // namespace takorin
