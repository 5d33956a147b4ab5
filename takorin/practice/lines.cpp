#include "takorin/practice/lines.h"

#include "takorin/practice/scoreboard.h"
#include "takorin/practice/signs.h"
#include "takorin/screen/raster.h"
#include "takorin/thai/font.h"
#include "takorin/thai/glyph.h"
#include "takorin/thai/lesson.h"
#include "takorin/thai/thai_code.h"

namespace takorin {

namespace {

constexpr uint8_t line_end = 0x0D;
constexpr uint8_t line_feed = 0x0A;

// "The lesson has ended": the question of the end-of-practice dialog.
constexpr uint8_t lesson_done[] = {0xA6, 0xB8, 0xB8, 0xB5, 0xD0, 0xC1, 0xDA, 0xC0, 0xB7, 0x20,
                                   0xD0, 0xC1, 0xD9, 0xE0, 0xBF, 0xD3, 0xC8, 0xBF, 0xE0, 0xC8,
                                   0xC1, 0xDC, 0xCA, 0xD4, 0xBF, 0xE0, 0xA3, 0xCC, 0x00};

// A scan position past the buffer reads as the end marker, so no scan can run on.
uint8_t scan_at(int32_t offset) {
    return pattern_has(offset) ? pattern_at(offset) : end_of_lesson;
}

// A line begun at x1: no base yet, so no advance or gap before its first glyph. What the last
// base left for the marks goes on.
Pen line_start(Pen pen, int16_t x1) {
    pen.char_x = x1;
    pen.rear_char = 0;
    pen.chlevel0 = 0;
    return pen;
}

// A lesson character on a display line: Thai codes are composed, the rest drawn plainly.
Pen draw_lesson_char(const Pen& pen, int32_t at, int16_t y, int16_t color) {
    const uint8_t ch = pattern_at(at);
    if (ch >= 0x80) return Dis_pat_thai(pen, ch, pattern_at(at - 1), pattern_at(at + 1), y, color);
    return Dis_char_eng(pen, ch, y, color);
}

// A glyph of the model line drawn with the typing pen, which stands where that glyph was
// drawn: the pen keeps its place and widths and takes over only the glyph's upper vowel.
void model_glyph(Pen& pen, uint8_t ch, uint8_t ch_rear, uint8_t ch_front, int16_t color) {
    pen.ch_high1 = Dis_char(pen, ch, ch_rear, ch_front, lines.big_pattern_line, color).ch_high1;
}

} // namespace

int16_t rin_big(uint8_t ch, int8_t as_typed) {
    Pen& pen = lines.pen;
    Chang_font(1, 1);
    if (ch == grave) {
        Cur_sor(pen.char_x, lines.char_y, lines.background);
        layout.ThaiKey = layout.ThaiKey == 0 ? 1 : 0;
        setkeythai(layout.ThaiKey);
        Cur_sor(pen.char_x, lines.char_y, lines.foreground);
        return 2;
    }
    if (layout.ThaiKey && !as_typed && ch < 0x80) ch = layout_key(ch);

    const int32_t matched = lines.Cur_pointer;
    uint8_t cc = pattern_at(matched);
    if (ch != cc) {
        if (lesson.pWrong) ++lesson.pWrong[cc];
        return 0;
    }
    if (lesson.pRight) ++lesson.pRight[ch];
    select_raster_color(lines.foreground);
    if (pen.char_x >= model_limit) return 3;

    if (cc != line_end) ++lines.Cur_pointer;
    cc = pattern_at(lines.Cur_pointer);
    Cur_sor(pen.char_x, lines.char_y, lines.background);

    // The matched model glyph recoloured, then the typed one: both composed with the matched
    // character itself as the one before and the lesson's next one after it. The reference
    // width stays too: recolouring ำ draws า, whose width would otherwise place the typed
    // nikhahit over า instead of over its consonant.
    const uint8_t rear = pattern_at(lines.Cur_pointer - 1), front = pattern_at(matched + 1);
    model_glyph(pen, rear, rear, front, lines.foreground1);
    if (layout.ThaiKey)
        pen = Dis_pat_thai(pen, ch, rear, front, lines.char_y, lines.foreground);
    else
        pen = Dis_char_eng(pen, ch, lines.char_y, lines.foreground);

    if (pen.char_x < model_limit) {
        model_glyph(pen, cc, pattern_at(lines.Cur_pointer - 1), pattern_at(lines.Cur_pointer + 1),
                    lines.foreground);
        if (cc == line_feed || cc == line_end) return 3;
    }
    Cur_sor(pen.char_x, lines.char_y, lines.foreground);
    return pen.char_x <= typing_slack ? 1 : 3;
}

int16_t rin_pattern0(int16_t, int16_t x1, int16_t y1, int16_t y2, int16_t, int16_t) {
    boxfill(15, 140, 626, 383, 8);
    Chang_font(1, 1);
    Pen pen = line_start(lines.pen, x1);
    lines.Cur = lines.model_start = lines.Cur_pointer1;

    // The model line.
    for (;; ++lines.Cur) {
        const uint8_t ch = scan_at(lines.Cur);
        if (ch == line_end) break;
        if (ch == end_of_lesson) {
            lines.pen = line_start(pen, x1);
            return 1;
        }
        if (pen.char_x < model_limit && ch >= 0x20)
            pen = draw_lesson_char(pen, lines.Cur, y1, lines.foreground1);
    }
    ++lines.Cur;
    lines.Cur_pointer1 = lines.Cur;

    // The highlight of the first character to type, composed as following the line end.
    pen = Dis_char(line_start(pen, x1), pattern_at(lines.Cur_pointer), pattern_at(lines.Cur - 1),
                   pattern_at(lines.Cur_pointer + 1), lines.big_pattern_line, lines.foreground);

    // The following line, in the small face.
    Chang_font(0, 1);
    pen = line_start(pen, x1);
    bool ended = false;
    for (;; ++lines.Cur) {
        const uint8_t ch = scan_at(lines.Cur);
        if (ch == line_end) break;
        if (ch == end_of_lesson) {
            ended = true;
            break;
        }
        if (pen.char_x < following_limit && ch >= 0x20)
            pen = draw_lesson_char(pen, lines.Cur, y2, lines.foreground2);
    }
    lines.pen = line_start(pen, x1);
    Chang_font(1, 1);
    // The keyboard language follows the lesson's first byte, when its first line has a
    // following line.
    if (!ended && lines.Cur_pointer == 0) {
        layout.ThaiKey = pattern_at(0) >= 0x80 ? 1 : 0;
        setkeythai(layout.ThaiKey);
    }
    Cur_sor(lines.pen.char_x, lines.char_y, lines.foreground);
    return 0;
}

void rin_pattern1(int16_t Bfont, int16_t x1, int16_t y1, int16_t y2, int16_t color1,
                  int16_t color2) {
    if (lines.Cur_pointer1 != 0) {
        while (scan_at(lines.Cur_pointer) != line_end &&
               scan_at(lines.Cur_pointer) != end_of_lesson)
            ++lines.Cur_pointer;
        lines.Cur_pointer += 2;
    }
    if (rin_pattern0(Bfont, x1, y1, y2, color1, color2) == 1) endof_lesson(lesson_done, 0);
}

void Cur_sor(int16_t x, int16_t, int16_t color) {
    if (x >= 560) return;
    const auto left = static_cast<int16_t>(x + lines.pen.rear_char + font.far_be_char);
    const auto right = static_cast<int16_t>(x + lines.pen.rear_char + 25);
    const int16_t bottom_line =
        static_cast<int16_t>(lines.char_y + font.charhigh - font.Shift_down);
    // Thai: a block over the cell; English: an underline.
    const int16_t top =
        layout.ThaiKey ? static_cast<int16_t>(lines.char_y + font.Shift_down) : bottom_line;
    boxfill(left, top, right, static_cast<int16_t>(bottom_line + 2), color);
}

int16_t trreset() {
    lines.Cur_pointer = lines.Cur_pointer1 = lines.Cur = lines.model_start = 0;
    lines.pen.chlevel0 = 0;
    lines.pen.ch_high1 = 0;
    return 0;
}

Pen save_en() {
    return lines.pen;
}

void return_en(Pen saved) {
    saved.char_x = lines.pen.char_x;
    lines.pen = saved;
}

} // namespace takorin
