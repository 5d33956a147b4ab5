#include "takorin/chart/keyboard_strip.h"

#include "platform/graphics.h"
#include "platform/strip.h"
#include "takorin/screen/raster.h"
#include "takorin/thai/font.h"
#include "takorin/thai/lesson.h"
#include "takorin/thai/line.h"
#include "takorin/thai/thai_code.h"

namespace takorin {

StripState strip_state;

namespace {

// The chart's caps in 160 rows: 28 high at a pitch of 30, each Thai cap's two characters
// side by side (with Shift a little higher on the left), the US letters left to the key
// itself.
const Board strip_board = {5, 30, 28, 28, false, 11, 1, 27, 3, 6, 12, 1, 26, 7, 3};

// The layout's name left of the space bar, as the chart titles it.
void layout_name() {
    boxfill(20, 125, 170, 153, LIGHTGRAY);
    if (layout.ThaiKey) {
        rin_small(layout.Kasammane ? kedmanee_name : pattachote_name, 24, 128, RED);
    } else {
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1);
        setcolor(RED);
        outtextxy(24, 128, "English");
    }
}

void whole_strip(CapSet lit) {
    boxfill(0, 0, 639, strip::HEIGHT - 1, LIGHTGRAY);
    setcolor(DARKGRAY);
    rectangle(0, 0, 639, strip::HEIGHT - 1);
    layout_name();
    draw_keyboard(strip_board, lit);
}

} // namespace

CapSet strip_caps(uint8_t code) {
    return code == 0 || code == end_of_lesson ? 0 : caps_for(code);
}

void keyboard_strip() {
    const uint8_t next = pattern_has(lines.Cur_pointer) ? pattern_at(lines.Cur_pointer) : 0;
    StripState& s = strip_state;
    const bool same_layout = s.drawn && s.thai == layout.ThaiKey && s.kedmanee == layout.Kasammane;
    if (same_layout && s.next == next) return;
    const CapSet lit = strip_caps(next);
    if (same_layout && s.lit == lit) {
        s.next = next;
        return;
    }
    if (!strip::begin()) return;
    // The glyph engine's face is the practice line's: the caps' characters take the small one.
    const FontState face = font;
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    if (same_layout) {
        for (int n = 0; n < caps::count; ++n)
            if ((s.lit ^ lit) & cap_bit(n)) draw_cap(strip_board, n, (lit & cap_bit(n)) != 0);
    } else {
        whole_strip(lit);
    }
    font = face;
    strip::end();
    s = {true, layout.ThaiKey, layout.Kasammane, next, lit};
}

} // namespace takorin
