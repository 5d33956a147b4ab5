#include "takorin/thai/line.h"

#include "takorin/practice/scoreboard.h"
#include "takorin/practice/signs.h"
#include "takorin/screen/raster.h"
#include "takorin/thai/font.h"
#include "takorin/thai/glyph.h"
#include "takorin/thai/lesson.h"
#include "takorin/thai/thai_code.h"

LineState lines;

namespace {

constexpr uint8_t line_end = 0x0D;
constexpr uint8_t line_feed = 0x0A;
constexpr uint8_t end_of_lesson = 0x1A;
constexpr uint8_t grave = 0x60;

constexpr int16_t model_limit = 550;     // the model and typing lines end here
constexpr int16_t following_limit = 540; // the following line ends here
constexpr int16_t typing_slack = 555;    // a key that ends the pen beyond this fills the line

// "The lesson has ended": the question of the end-of-practice dialog.
constexpr uint8_t lesson_done[] = {0xA6, 0xB8, 0xB8, 0xB5, 0xD0, 0xC1, 0xDA, 0xC0, 0xB7, 0x20,
                                   0xD0, 0xC1, 0xD9, 0xE0, 0xBF, 0xD3, 0xC8, 0xBF, 0xE0, 0xC8,
                                   0xC1, 0xDC, 0xCA, 0xD4, 0xBF, 0xE0, 0xA3, 0xCC, 0x00};

// A scan position past the buffer reads as the end marker, so no scan can run on.
uint8_t scan_at(int32_t offset) {
    return pattern_has(offset) ? pattern_at(offset) : end_of_lesson;
}

void start_line(int16_t x1) {
    glyph.char_x = x1;
    glyph.rear_char = 0;
    glyph.chlevel0 = 0;
}

// A lesson character on a display line: Thai codes are composed, the rest drawn plainly.
void draw_lesson_char(uint8_t ch, int16_t y, int16_t color) {
    if (ch >= 0x80)
        Dis_pat_thai(ch, 0, y, color);
    else
        Dis_char_eng(ch, 0, y, color);
}

} // namespace

int16_t rin_big(uint8_t ch, int8_t as_typed) {
    Chang_font(1, 1);
    if (ch == grave) {
        Cur_sor(glyph.char_x, lines.char_y, lines.background);
        layout.ThaiKey = layout.ThaiKey == 0 ? 1 : 0;
        setkeythai(layout.ThaiKey);
        Cur_sor(glyph.char_x, lines.char_y, lines.foreground);
        return 2;
    }
    if (layout.ThaiKey && !as_typed && ch < 0x80) ch = layout_key(ch);

    uint8_t cc = pattern_at(lines.Cur_pointer);
    if (ch != cc) {
        if (lesson.pWrong) ++lesson.pWrong[cc];
        return 0;
    }
    if (lesson.pRight) ++lesson.pRight[ch];
    select_raster_color(lines.foreground);
    if (glyph.char_x >= model_limit) return 3;

    if (cc != line_end) ++lines.Cur_pointer;
    cc = pattern_at(lines.Cur_pointer);
    Cur_sor(glyph.char_x, lines.char_y, lines.background);

    // Recolour the matched model glyph: the typing pen stands where it was drawn. The
    // reference width is kept too: recolouring ำ draws า, whose width would otherwise
    // place the typed nikhahit over า instead of over its consonant.
    {
        const int16_t rear_char = glyph.rear_char, char_x = glyph.char_x, rear20 = glyph.rear20;
        const uint8_t chlevel0 = glyph.chlevel0;
        glyph.ch_rear = pattern_at(lines.Cur_pointer - 1);
        Dis_char(glyph.ch_rear, 0, lines.big_pattern_line, lines.foreground1);
        glyph.rear_char = rear_char;
        glyph.char_x = char_x;
        glyph.chlevel0 = chlevel0;
        glyph.rear20 = rear20;
    }

    if (layout.ThaiKey)
        Dis_pat_thai(ch, 0, lines.char_y, lines.foreground);
    else
        Dis_char_eng(ch, 0, lines.char_y, lines.foreground);

    if (glyph.char_x < model_limit) {
        const int16_t rear_char = glyph.rear_char, char_x = glyph.char_x, rear20 = glyph.rear20;
        const uint8_t chlevel0 = glyph.chlevel0;
        glyph.ch_front = pattern_at(lines.Cur_pointer + 1);
        glyph.ch_rear = pattern_at(lines.Cur_pointer - 1);
        Dis_char(cc, 0, lines.big_pattern_line, lines.foreground);
        glyph.rear_char = rear_char;
        glyph.char_x = char_x;
        glyph.chlevel0 = chlevel0;
        glyph.rear20 = rear20;
        if (cc == line_feed || cc == line_end) return 3;
    }
    Cur_sor(glyph.char_x, lines.char_y, lines.foreground);
    return glyph.char_x <= typing_slack ? 1 : 3;
}

int16_t rin_pattern0(int16_t, int16_t x1, int16_t y1, int16_t y2, int16_t, int16_t) {
    boxfill(15, 140, 626, 383, 8);
    Chang_font(1, 1);
    start_line(x1);
    lines.Cur = lines.model_start = lines.Cur_pointer1;

    // The model line.
    for (;;) {
        const uint8_t ch = scan_at(lines.Cur);
        glyph.ch_front = pattern_at(lines.Cur + 1);
        glyph.ch_rear = pattern_at(lines.Cur - 1);
        if (ch == line_end) break;
        if (ch == end_of_lesson) {
            start_line(x1);
            return 1;
        }
        if (glyph.char_x < model_limit && ch >= 0x20) draw_lesson_char(ch, y1, lines.foreground1);
        ++lines.Cur;
    }
    ++lines.Cur;
    lines.Cur_pointer1 = lines.Cur;

    // The highlight of the first character to type.
    glyph.char_x = x1;
    glyph.chlevel0 = 0;
    glyph.rear_char = 0;
    glyph.ch_front = pattern_at(lines.Cur_pointer + 1);
    glyph.ch_rear = pattern_at(lines.Cur - 1);
    Dis_char(pattern_at(lines.Cur_pointer), 0, lines.big_pattern_line, lines.foreground);

    // The following line, in the small face.
    glyph.char_x = x1;
    Chang_font(0, 1);
    glyph.chlevel0 = 0;
    glyph.rear_char = 0;
    bool ended = false;
    for (bool first = true;; first = false) {
        const uint8_t ch = scan_at(lines.Cur);
        glyph.ch_front = pattern_at(lines.Cur + 1);
        if (!first) glyph.ch_rear = pattern_at(lines.Cur - 1);
        if (ch == line_end) break;
        if (ch == end_of_lesson) {
            ended = true;
            break;
        }
        if (glyph.char_x < following_limit && ch >= 0x20)
            draw_lesson_char(ch, y2, lines.foreground2);
        ++lines.Cur;
    }
    start_line(x1);
    Chang_font(1, 1);
    // The keyboard language follows the lesson's first byte, when its first line has a
    // following line.
    if (!ended && lines.Cur_pointer == 0) {
        layout.ThaiKey = pattern_at(0) >= 0x80 ? 1 : 0;
        setkeythai(layout.ThaiKey);
    }
    Cur_sor(glyph.char_x, lines.char_y, lines.foreground);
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

int16_t rin_small(const uint8_t* ch, int16_t x, int16_t y, int16_t color) {
    select_raster_color(color);
    const int16_t char_x = glyph.char_x, rear_char = glyph.rear_char;
    const uint8_t chlevel0 = glyph.chlevel0;
    glyph.char_x = x;
    glyph.rear_char = 0;
    Chang_font(0, 1);
    for (; *ch; ++ch) Dis_char(*ch, 0, y, color);
    glyph.char_x = char_x;
    glyph.rear_char = rear_char;
    glyph.chlevel0 = chlevel0;
    return 0;
}

void Cur_sor(int16_t x, int16_t, int16_t color) {
    if (x >= 560) return;
    const auto left = static_cast<int16_t>(x + glyph.rear_char + font.far_be_char);
    const auto right = static_cast<int16_t>(x + glyph.rear_char + 25);
    const int16_t bottom_line =
        static_cast<int16_t>(lines.char_y + font.charhigh - font.Shift_down);
    // Thai: a block over the cell; English: an underline.
    const int16_t top =
        layout.ThaiKey ? static_cast<int16_t>(lines.char_y + font.Shift_down) : bottom_line;
    boxfill(left, top, right, static_cast<int16_t>(bottom_line + 2), color);
}

int16_t trreset() {
    lines.Cur_pointer = lines.Cur_pointer1 = lines.Cur = lines.model_start = 0;
    glyph.chlevel0 = 0;
    glyph.ch_high1 = 0;
    glyph.ch_front = 0;
    glyph.ch_rear = 0;
    return 0;
}

int16_t save_en() {
    lines.Schlevel0 = glyph.chlevel0;
    lines.Srear_char = glyph.rear_char;
    lines.Srear20 = glyph.rear20;
    lines.Sch_high1 = glyph.ch_high1;
    lines.Sch_front = glyph.ch_front;
    lines.Sch_rear = glyph.ch_rear;
    return 0;
}

int16_t return_en() {
    glyph.chlevel0 = lines.Schlevel0;
    glyph.rear_char = lines.Srear_char;
    glyph.rear20 = lines.Srear20;
    glyph.ch_high1 = lines.Sch_high1;
    glyph.ch_front = lines.Sch_front;
    glyph.ch_rear = lines.Sch_rear;
    return 0;
}
