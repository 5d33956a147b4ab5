#include "takorin/record/progress_screen.h"

#include "platform/console.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "takorin/analyzer/rome.h"
#include "takorin/analyzer/trgraph.h"
#include "takorin/record/journal.h"
#include "takorin/record/weak_drill.h"
#include "takorin/screen/digits.h"
#include "takorin/screen/panels.h"
#include "takorin/screen/raster.h"
#include "takorin/screen/title.h"
#include "takorin/thai/glyph.h"
#include "takorin/thai/lesson.h"
#include "takorin/thai/line.h"

#include "takorin/thai/thai_code.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace takorin {

namespace {

Progress progress; // some 11 KB: kept out of the stack

const char speed_label[] = "\xA3\xC4\xCE\xBF\xD0\xC1\xDF\xC4/\xB7\xCE\xB5\xDA"; // ความเร็ว/นาที
const char accuracy_label[] = "\xA3\xC4\xCE\xBF\xD1\xBF\xE0\xB7\xC0\xCF %"; // ความแม่นยำ %
const char latest_label[] = "\xC3\xE0\xCE\xC7\xD7\xB2";                     // ล่าสุด
const char best_label[] = "\xB2\xDA\xB5\xDA\xE0\xC7\xD7\xB2";           // ดีที่สุด
const char lesson_label[] = "\xB8\xB5\xD0\xC1\xDA\xC0\xB7\xB7\xDA\xE1"; // บทเรียนนี้
const char weak_label[] = "\xB9\xD7\xE0\xBF\xB5\xDA\xE0\xBA\xD9\xB2\xB8\xE0\xCA\xC0"; // ปุ่มที่ผิดบ่อย
const char time_label[] = "\xD0\xC4\xC3\xCE\xBB\xDB\xA1"; // เวลาฝึก
const char today_label[] = "\xC4\xDD\xB7\xB7\xDA\xE1";    // วันนี้
const char week_label[] = "7 \xC4\xDD\xB7";               // 7 วัน
const char all_label[] = "\xB5\xDD\xE1\xA5\xC8\xBF\xB2";  // ทั้งหมด
const char lessons_label[] = "\xB8\xB5\xD0\xC1\xDA\xC0\xB7\xB5\xDA\xE0\xBB\xDB\xA1"; // บทเรียนที่ฝึก
const char no_record[] = "\xC0\xDD\xA5\xD4\xBF\xE0\xBF\xDA\xB8\xDD\xB7\xB5\xDB\xA1\xA1\xCE\xC1\xBB"
                         "\xDB\xA1"; // ยังไม่มีบันทึกการฝึก

const char nothing_to_drill[] = "\xC0\xDD\xA5\xD4\xBF\xE0\xBF\xDA\xB9\xD7\xE0\xBF\xB5\xDA"
                                "\xE0\xB3\xE1\xCA\xA5\xBB\xDB\xA1"; // ยังไม่มีปุ่มที่ต้องฝึก

constexpr int last_page = 1;
constexpr int32_t no_speed = INT32_MIN; // the lesson has no practice yet

void text_at(int x, int y, int color, int font, int direction, int size, const char* text) {
    settextstyle(font, direction, size);
    setcolor(color);
    outtextxy(x, y, text);
}

// Three seven-segment digits in their sunken frames, as the analyzer shows its speed.
void framed_number(int16_t x, int32_t value) {
    // A negative speed (more wrong keys than right) reads 000; no practice leaves it blank.
    const int16_t v = static_cast<int16_t>(std::clamp<int32_t>(value, 0, 9999));
    const int16_t digits[] = {static_cast<int16_t>(v / 100), static_cast<int16_t>(v % 100 / 10),
                              static_cast<int16_t>(v % 10)};
    for (int i = 0; i < 3; ++i) {
        const auto fx = static_cast<int16_t>(x + 28 * i);
        boxoff(fx, 393, 23, 38);
        if (value != no_speed) digitalno(static_cast<int16_t>(fx + 4), 397, digits[i], 12);
    }
}

// "01t" for 01trthai.txt, "05e" for 05tr_eng.txt, the first three letters of another name.
void lesson_tag(const char* name, char* out) {
    const size_t n = std::strlen(name);
    if (n == 12 && std::strncmp(name + 2, "tr", 2) == 0 && std::strcmp(name + 8, ".txt") == 0) {
        out[0] = name[0];
        out[1] = name[1];
        out[2] = name[4] == '_' ? 'e' : name[4] == 'p' ? 'p' : 't';
    } else {
        for (int i = 0; i < 3; ++i) out[i] = i < static_cast<int>(n) ? name[i] : ' ';
    }
    out[3] = 0;
}

int axis_top(const ChartEntry* chart, int n) {
    int32_t top = 20;
    for (int i = 0; i < n; ++i) top = std::max(top, chart[i].speed);
    return static_cast<int>((top + 19) / 20 * 20);
}

// One bar chart of the practices, oldest left: baseline at y, full height at top value.
void bar_chart(const ChartEntry* chart, int n, int base_y, int height, int top_value,
               bool accuracy) {
    char text[16];
    setcolor(LIGHTRED);
    line(130, base_y, 530, base_y);
    line(130, base_y - height, 130, base_y);
    line(127, base_y - height, 130, base_y - height);
    std::snprintf(text, sizeof text, "%d", top_value);
    settextjustify(RIGHT_TEXT, TOP_TEXT);
    text_at(125, base_y - height - 3, LIGHTRED, SMALL_FONT, HORIZ_DIR, 4, text);
    text_at(125, base_y - 8, LIGHTRED, SMALL_FONT, HORIZ_DIR, 4, "0");
    settextjustify(LEFT_TEXT, BOTTOM_TEXT);
    for (int i = 0; i < n; ++i) {
        const int x = 138 + 20 * i;
        const int32_t value = accuracy ? chart[i].accuracy : chart[i].speed;
        const int h =
            static_cast<int>(std::clamp<int64_t>(int64_t{value} * height / top_value, 0, height));
        if (accuracy && h < height)
            boxfill(static_cast<int16_t>(x), static_cast<int16_t>(base_y - height),
                    static_cast<int16_t>(x + 11), static_cast<int16_t>(base_y - h - 1), RED);
        boxfill(static_cast<int16_t>(x), static_cast<int16_t>(base_y - h),
                static_cast<int16_t>(x + 11), static_cast<int16_t>(base_y),
                accuracy ? LIGHTGREEN : YELLOW);
        if (!accuracy) {
            std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
            text_at(x + 4, base_y - h - 2, LIGHTCYAN, SMALL_FONT, VERT_DIR, 4, text);
        }
    }
    settextjustify(LEFT_TEXT, TOP_TEXT);
}

void charts_page() {
    ChartEntry chart[progress_chart_size];
    const int n = progress_chart(progress, chart);
    rin_small(speed_label, 100, 140, LIGHTGREEN);
    bar_chart(chart, n, 226, 50, axis_top(chart, n), false);
    rin_small(accuracy_label, 100, 234, LIGHTGREEN);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    bar_chart(chart, n, 326, 56, 100, true);
    for (int i = 0; i < n; ++i) {
        char tag[4];
        lesson_tag(chart[i].lesson, tag);
        text_at(139 + 20 * i, 333, LIGHTCYAN, SMALL_FONT, VERT_DIR, 4, tag);
    }
}

// h:mm of a count of seconds.
void hours_minutes(int64_t seconds, char* out, size_t room) {
    std::snprintf(out, room, "%lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60));
}

// A key's character under its bars; a mark that goes with a letter sits on อ, as a Thai
// keyboard chart shows it.
void key_label(uint8_t code, int x, int y) {
    const uint8_t level = level_of(code);
    if (level == LEVEL_BASE || level == LEVEL_RAISED || level == LEVEL_ASCENDER) {
        Dis_char_XY(1, 0, code, static_cast<int16_t>(x), static_cast<int16_t>(y), YELLOW);
        return;
    }
    const uint8_t text[] = {0xCA, code, 0}; // อ and the mark
    rin_small(text, static_cast<int16_t>(x - 6), static_cast<int16_t>(y), YELLOW);
}

void keys_page() {
    char text[24];
    rin_small(weak_label, 100, 140, LIGHTGREEN);
    WeakKey weak[progress_key_count];
    const int n = progress_weakest(progress, weak);
    setcolor(LIGHTRED);
    line(110, 270, 530, 270);
    for (int i = 0; i < n; ++i) {
        const int x = 130 + 40 * i;
        const uint32_t all = weak[i].right + weak[i].wrong;
        const int hr = static_cast<int>(100.0 * weak[i].right / all);
        const int hw = static_cast<int>(100.0 * weak[i].wrong / all);
        boxfill(static_cast<int16_t>(x - 7), static_cast<int16_t>(270 - hr),
                static_cast<int16_t>(x - 1), 270, LIGHTGREEN);
        boxfill(static_cast<int16_t>(x), static_cast<int16_t>(270 - hw),
                static_cast<int16_t>(x + 6), 270, LIGHTRED);
        settextjustify(LEFT_TEXT, BOTTOM_TEXT);
        std::snprintf(text, sizeof text, "%u", weak[i].right);
        text_at(x - 10, 266 - hr, LIGHTGREEN, SMALL_FONT, VERT_DIR, 4, text);
        std::snprintf(text, sizeof text, "%u", weak[i].wrong);
        text_at(x - 2, 266 - hw, LIGHTRED, SMALL_FONT, VERT_DIR, 4, text);
        settextjustify(LEFT_TEXT, TOP_TEXT);
        key_label(weak[i].code, x, 276);
    }

    rin_small(time_label, 100, 310, LIGHTGREEN);
    const struct {
        const char* label;
        int64_t seconds;
    } times[] = {{today_label, progress.seconds_today},
                 {week_label, progress.seconds_week},
                 {all_label, progress.seconds_all}};
    for (int i = 0; i < 3; ++i) {
        const int x = 188 + 120 * i;
        rin_small(times[i].label, static_cast<int16_t>(x), 310, LIGHTCYAN);
        hours_minutes(times[i].seconds, text, sizeof text);
        text_at(x + 62, 313, YELLOW, TRIPLEX_FONT, HORIZ_DIR, 1, text);
    }
    rin_small(lessons_label, 100, 336, LIGHTGREEN);
    std::snprintf(text, sizeof text, "%d%s", progress.lesson_count,
                  progress.lessons_more ? "+" : "");
    text_at(240, 339, YELLOW, TRIPLEX_FONT, HORIZ_DIR, 1, text);
}

// In the bottom box instead of the keys: the drill has no key to take yet.
void say_nothing_to_drill() {
    boxfill(108, 438, 527, 469, LIGHTGRAY);
    rin_small(nothing_to_drill, 124, 448, LIGHTRED);
    text_at(300, 446, YELLOW, SMALL_FONT, HORIZ_DIR, 4, "No weak keys to drill yet");
}

void show_page(int page) {
    boxfill(91, 135, 544, 363, BLACK);
    if (page == 0)
        charts_page();
    else
        keys_page();
}

} // namespace

bool load_progress(Progress& into) {
    progress_start(into, local_day(pc_time(nullptr)), pc_utc_offset(), lesson.file_name,
                   static_cast<int>(typing_layout()));
    DOSFILE* f = dos_fopen_own(record_file_name); // as it is written: never through a link
    if (!f) return false;
    static RecordSplitter splitter;
    splitter = RecordSplitter{};
    splitter.on_record = [](const PracticeRecord& record, void* context) {
        progress_add(*static_cast<Progress*>(context), record);
    };
    splitter.context = &into;
    static char chunk[4096];
    size_t n;
    while ((n = dos_fread(chunk, 1, sizeof chunk, f)) > 0) split_records(splitter, chunk, n);
    dos_fclose(f);
    return true;
}

int progress_screen(uint8_t* drill) {
    load_progress(progress);
    rome();
    boxoff(106, 436, 423, 35);

    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    const int title_x = 316 - textwidth("PROGRESS") / 2;
    shadowed_title(title_x, 20, 3, "PROGRESS", LIGHTBLUE);

    rin_small(latest_label, 122, 372, LIGHTGREEN);
    framed_number(106, progress.lesson_seen ? progress.lesson_latest : no_speed);
    rin_small(lesson_label, 282, 372, LIGHTGREEN);
    boxoff(230, 404, 203, 27);
    text_at(275, 405, LIGHTGREEN, TRIPLEX_FONT, HORIZ_DIR, 2,
            lesson.file_name ? lesson.file_name : "");
    rin_small(best_label, 462, 372, LIGHTGREEN);
    framed_number(450, progress.lesson_seen ? progress.lesson_best : no_speed);

    const bool empty = progress.practices == 0;
    int page = 0;
    if (empty) {
        rin_small(no_record, 220, 220, YELLOW);
        text_at(222, 260, LIGHTCYAN, SMALL_FONT, HORIZ_DIR, 5, "No practice recorded yet");
    } else {
        show_page(page);
    }
    text_at(130, 446, YELLOW, SMALL_FONT, HORIZ_DIR, 4,
            empty ? "Enter : drill the weak keys        Esc : back"
                  : "Left / Right : page    Enter : drill the weak keys    Esc : back");

    int chars = 0;
    for (PageKey key; (key = page_key()) != PageKey::esc;) {
        if (key == PageKey::enter) {
            chars = drill_chars(progress, drill);
            if (chars > 0) break;
            say_nothing_to_drill();
            continue;
        }
        if (empty || key == PageKey::other) continue;
        const int next = std::clamp(page + (key == PageKey::forward ? 1 : -1), 0, last_page);
        if (next != page) show_page(page = next);
    }
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    return chars;
}

} // namespace takorin
