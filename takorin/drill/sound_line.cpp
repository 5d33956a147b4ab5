// The rule a made line keeps, and the measure it is taken with: the glyph engine's pen walked
// over the line without ink, so that nothing is drawn and no screen needs saving.
#include "takorin/drill/drill.h"
#include "takorin/thai/font.h"
#include "takorin/thai/glyph.h"
#include "takorin/thai/line.h"
#include "takorin/thai/thai_code.h"

namespace takorin {

LineMeasure measure_line(const uint8_t* text, int length) {
    Chang_font(1, 1);
    glyph_ink(false);
    LineMeasure measure;
    Pen pen;
    pen.char_x = model_x;
    for (int k = 0; k < length; ++k) {
        if (pen.char_x >= model_limit) {
            measure.cut = k + 1;
            measure.cut_x = pen.char_x;
            break;
        }
        const uint8_t front = k + 1 < length ? text[k + 1] : 0x0D;
        const uint8_t rear = k > 0 ? text[k - 1] : 0x0A;
        if (text[k] >= 0x20) pen = Dis_char(pen, text[k], rear, front, model_y, 0);
    }
    glyph_ink(true);
    measure.last_x = pen.char_x;
    return measure;
}

bool sound_line(const uint8_t* text, int length) {
    if (length <= 0 || text[0] == ' ' || text[length - 1] == ' ') return false;
    for (int k = 0; k < length; ++k) {
        const uint8_t c = text[k];
        if (c < 0x20 || c == 0x7F || c == grave || c == word_gap) return false;
        const bool after_base = is_mark(c) || thai_after_consonant(c);
        if (after_base && (k == 0 || text[k - 1] == ' ')) return false;
        if (level_of(c) == LEVEL_LOW && k > 0 && thai_low_tail(text[k - 1])) return false;
    }
    const LineMeasure measure = measure_line(text, length);
    return measure.cut == 0 && measure.last_x < made_line_limit;
}

} // namespace takorin
