#include "takorin/record/progress_screen.h"

#include "platform/console.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/heap.h"
#include "takorin/analyzer/rome.h"
#include "takorin/analyzer/trgraph.h"
#include "takorin/drill/weak_drill.h"
#include "takorin/record/journal.h"
#include "takorin/screen/digits.h"
#include "takorin/screen/failure.h"
#include "takorin/screen/panels.h"
#include "takorin/screen/raster.h"
#include "takorin/screen/title.h"
#include "takorin/thai/font.h"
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

const char not_recorded_label[] = "\xC0\xDD\xA5\xD4\xBF\xE0\xB8\xDD\xB7\xB5\xDB\xA1"; // ยังไม่บันทึก
const char drills_label[] = "\xD1\xB8\xB8\xBB\xDB\xA1\xB9\xD7\xE0\xBF"; // แบบฝึกปุ่ม
// ซ้าย ขวา: หน้า   Enter: ฝึกปุ่มผิดบ่อย   Esc: กลับ
const char hint_thai[] = "\xA9\xE1\xCE\xC0 \xA2\xC4\xCE: \xC8\xB7\xE1\xCE   Enter: \xBB\xDB\xA1\xB9"
                         "\xD7\xE0\xBF\xBA\xD9\xB2\xB8\xE0\xCA\xC0   Esc: \xA1\xC3\xDD\xB8";
// Where "Enter" begins: the hint without the pages.
constexpr int hint_enter = sizeof "\xA9\xE1\xCE\xC0 \xA2\xC4\xCE: \xC8\xB7\xE1\xCE   " - 1;

const char nothing_to_drill[] = "\xC0\xDD\xA5\xD4\xBF\xE0\xBF\xDA\xB9\xD7\xE0\xBF\xB5\xDA"
                                "\xE0\xB3\xE1\xCA\xA5\xBB\xDB\xA1"; // ยังไม่มีปุ่มที่ต้องฝึก

constexpr int last_page = 1;
// Differs from a real speed of 0 or below, which framed_number shows as 000.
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
        boxoff(fx, 400, 23, 37);
        if (value != no_speed) digitalno(static_cast<int16_t>(fx + 4), 403, digits[i], 12);
    }
}

// "01t" for 01trthai.txt, "05e" for 05tr_eng.txt, "drill" for the drill, the first three
// letters of another name.
void lesson_tag(const char* name, char* out) {
    const size_t n = std::strlen(name);
    if (is_drill(name)) {
        std::memcpy(out, "drill", 6);
        return;
    }
    if (n == 12 && std::strncmp(name + 2, "tr", 2) == 0 && std::strcmp(name + 8, ".txt") == 0) {
        out[0] = name[0];
        out[1] = name[1];
        out[2] = name[4] == '_' ? 'e' : name[4] == 'p' ? 'p' : 't';
    } else {
        for (int i = 0; i < 3; ++i) out[i] = i < static_cast<int>(n) ? name[i] : ' ';
    }
    out[3] = 0;
}

// The top of the speed scale: the largest speed rounded up to 20, leaving out a speed far
// above the others (one short burst), whose bar is cut at the top and marked.
int axis_top(const ChartEntry* chart, int n) {
    int32_t sorted[progress_chart_size + 1];
    for (int i = 0; i < n; ++i) sorted[i] = chart[i].speed;
    std::sort(sorted, sorted + n, [](int32_t a, int32_t b) { return a < b; });
    const int64_t median = n > 0 ? sorted[n / 2] : 0;
    const int64_t far = std::max<int64_t>(2 * median, 40);
    int64_t top = 20;
    for (int i = 0; i < n; ++i)
        if (sorted[i] <= far) top = std::max<int64_t>(top, sorted[i]);
    return static_cast<int>(std::min<int64_t>((top + 19) / 20 * 20, 100000));
}

// The bottom of the accuracy scale: 10 below the lowest share in tens, so that 89 % and
// 97 % stand apart; at most 80, so that 100 % keeps a bar.
int accuracy_bottom(const ChartEntry* chart, int n) {
    int32_t low = 100;
    for (int i = 0; i < n; ++i) low = std::min(low, chart[i].accuracy);
    return static_cast<int>(std::clamp<int32_t>(low / 10 * 10 - 10, 0, 80));
}

void scale_label(int y, int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    settextjustify(RIGHT_TEXT, TOP_TEXT);
    text_at(125, y, LIGHTRED, SMALL_FONT, HORIZ_DIR, 4, text);
    settextjustify(LEFT_TEXT, TOP_TEXT);
}

// One bar chart of the practices, oldest left: baseline at y, the values from bottom at the
// baseline to top at full height; the last bar is the practice under way when now is set.
void bar_chart(const ChartEntry* chart, int n, int base_y, int height, int bottom, int top,
               bool accuracy, bool now) {
    char text[16];
    setcolor(LIGHTRED);
    line(130, base_y, 530, base_y);
    line(130, base_y - height, 130, base_y);
    line(127, base_y - height, 130, base_y - height);
    scale_label(base_y - height - 3, top);
    scale_label(base_y - 8, bottom);
    for (int i = 0; i < n; ++i) {
        const int x = 138 + 20 * i;
        const int32_t value = accuracy ? chart[i].accuracy : chart[i].speed;
        const int64_t raw = (int64_t{value} - bottom) * height / (top - bottom);
        const bool cut = raw > height;
        const int h = static_cast<int>(std::clamp<int64_t>(raw, 0, height));
        if (accuracy && h < height)
            boxfill(static_cast<int16_t>(x), static_cast<int16_t>(base_y - height),
                    static_cast<int16_t>(x + 11), static_cast<int16_t>(base_y - h - 1), RED);
        const bool current = now && i == n - 1;
        const int16_t colour = current ? LIGHTCYAN : accuracy ? LIGHTGREEN : YELLOW;
        boxfill(static_cast<int16_t>(x), static_cast<int16_t>(base_y - h),
                static_cast<int16_t>(x + 11), static_cast<int16_t>(base_y), colour);
        if (cut) { // a break across the top: the bar would stand higher than the scale
            setcolor(BLACK);
            for (int k = 0; k < 2; ++k) line(x - 1, base_y - h + 7 + k, x + 12, base_y - h + 3 + k);
        }
        std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
        settextjustify(LEFT_TEXT, BOTTOM_TEXT);
        if (!accuracy) {
            text_at(x + 4, base_y - h - 2, cut ? LIGHTRED : LIGHTCYAN, SMALL_FONT, VERT_DIR, 4,
                    text);
        } else { // inside the bar, at its top
            settextstyle(SMALL_FONT, VERT_DIR, 4);
            text_at(x + 4, base_y - h + 2 + textwidth(text), BLACK, SMALL_FONT, VERT_DIR, 4, text);
        }
        settextjustify(LEFT_TEXT, TOP_TEXT);
    }
}

// "2027-01-05" of a day number.
void date_text(int64_t day, char* out, size_t room) {
    int y, m, d;
    civil_date(day, y, m, d);
    std::snprintf(out, room, "%04d-%02d-%02d", y, m, d);
}

// The practice under way, once a key is typed: the charts' last bar, not recorded yet.
bool practice_under_way(const PracticeCounts& now, ChartEntry& entry) {
    const int64_t keys = int64_t{now.right} + now.wrong;
    if (keys == 0) return false;
    entry = ChartEntry{};
    std::strncpy(entry.lesson, lesson.file_name ? lesson.file_name : "", sizeof entry.lesson - 1);
    entry.speed = practice_speed(now.right, now.wrong, now.seconds);
    entry.accuracy = static_cast<int32_t>(100 * int64_t{now.right} / keys);
    return true;
}

void charts_page(const Progress& progress, const PracticeCounts& counts) {
    ChartEntry chart[progress_chart_size + 1];
    int n = progress_chart(progress, chart);
    const bool now = practice_under_way(counts, chart[n]);
    if (now && n == progress_chart_size) // the oldest makes room for it
        std::memmove(chart, chart + 1, sizeof chart[0] * progress_chart_size);
    else if (now)
        ++n;
    rin_small(speed_label, 100, 146, LIGHTGREEN);
    settextjustify(RIGHT_TEXT, TOP_TEXT);
    if (progress.practices > 0) {
        char first[16], last[16], text[40];
        date_text(progress.first_day, first, sizeof first);
        date_text(progress.last_day, last, sizeof last);
        if (progress.first_day == progress.last_day)
            std::snprintf(text, sizeof text, "%s", first);
        else
            std::snprintf(text, sizeof text, "%s - %s", first, last);
        text_at(530, 237, LIGHTCYAN, SMALL_FONT, HORIZ_DIR, 4, text);
    }
    if (now) {
        rin_small(not_recorded_label, 274, 244, WHITE);
        settextjustify(LEFT_TEXT, TOP_TEXT);
        text_at(366, 249, WHITE, SMALL_FONT, HORIZ_DIR, 4, "now: not recorded yet");
    }
    settextjustify(LEFT_TEXT, TOP_TEXT);
    bar_chart(chart, n, 226, 50, 0, axis_top(chart, n), false, now);
    rin_small(accuracy_label, 100, 238, LIGHTGREEN);
    bar_chart(chart, n, 326, 56, accuracy_bottom(chart, n), 100, true, now);
    for (int i = 0; i < n; ++i) {
        char tag[8];
        const bool current = now && i == n - 1;
        if (current)
            std::memcpy(tag, "now", 4);
        else
            lesson_tag(chart[i].lesson, tag);
        text_at(139 + 20 * i, 333, current ? WHITE : LIGHTCYAN, SMALL_FONT, VERT_DIR, 4, tag);
    }
}

// A key's character under its bars, standing as the glyph engine sets it in a line (ป ฝ ฟ
// as high as the other letters); a mark that goes with a letter sits on อ, as a Thai
// keyboard chart shows it; Space by its name.
void key_label(uint8_t code, int x, int y) {
    if (code == ' ') {
        settextjustify(CENTER_TEXT, TOP_TEXT);
        text_at(x, y + 6, YELLOW, SMALL_FONT, HORIZ_DIR, 4, "Space");
        settextjustify(LEFT_TEXT, TOP_TEXT);
        return;
    }
    if (!is_mark(code)) {
        Chang_font(0, 1);
        Pen pen = base_pen(Pen{}, code);
        pen.char_x = static_cast<int16_t>(x - pen.rear_char / 2);
        (void)ch_level0(pen, code, static_cast<int16_t>(y), YELLOW);
        return;
    }
    const uint8_t text[] = {O_ANG, code, 0};
    rin_small(text, static_cast<int16_t>(x - 6), static_cast<int16_t>(y), YELLOW);
}

void keys_page(const Progress& progress) {
    char text[40];
    rin_small(weak_label, 100, 146, LIGHTGREEN);
    settextjustify(RIGHT_TEXT, TOP_TEXT);
    std::snprintf(text, sizeof text, "%s, the last %d practices", layout_name(typing_layout()),
                  progress_key_span);
    text_at(530, 147, LIGHTCYAN, SMALL_FONT, HORIZ_DIR, 4, text);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    WeakKey weak[progress_key_count];
    const int n = progress_weakest(progress, weak);
    setcolor(LIGHTRED);
    line(110, 270, 530, 270);
    constexpr int height = 88; // of a key typed right, or wrong, every time
    for (int i = 0; i < n; ++i) {
        const int x = 130 + 40 * i;
        const uint32_t all = weak[i].right + weak[i].wrong;
        const int hr = static_cast<int>(int64_t{height} * weak[i].right / all);
        const int hw = static_cast<int>(int64_t{height} * weak[i].wrong / all);
        boxfill(static_cast<int16_t>(x - 7), static_cast<int16_t>(270 - hr),
                static_cast<int16_t>(x - 1), 270, LIGHTGREEN);
        boxfill(static_cast<int16_t>(x), static_cast<int16_t>(270 - hw),
                static_cast<int16_t>(x + 6), 270, LIGHTRED);
        // Each count over its own bar.
        settextjustify(LEFT_TEXT, BOTTOM_TEXT);
        std::snprintf(text, sizeof text, "%u", weak[i].right);
        text_at(x - 11, 267 - hr, LIGHTGREEN, SMALL_FONT, VERT_DIR, 4, text);
        std::snprintf(text, sizeof text, "%u", weak[i].wrong);
        text_at(x + 1, 267 - hw, LIGHTRED, SMALL_FONT, VERT_DIR, 4, text);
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
        const int x = 178 + 120 * i;
        rin_small(times[i].label, static_cast<int16_t>(x), 310, LIGHTCYAN);
        practice_time_text(times[i].seconds, text, sizeof text);
        text_at(x + (i == 2 ? 60 : 46), 316, YELLOW, SMALL_FONT, HORIZ_DIR, 4, text);
    }
    rin_small(lessons_label, 100, 336, LIGHTGREEN);
    std::snprintf(text, sizeof text, "%d%s", progress.lesson_count,
                  progress.lessons_more ? "+" : "");
    text_at(240, 339, YELLOW, TRIPLEX_FONT, HORIZ_DIR, 1, text);
    rin_small(drills_label, 302, 336, LIGHTGREEN);
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(progress.drills));
    text_at(384, 339, YELLOW, TRIPLEX_FONT, HORIZ_DIR, 1, text);
}

// In the bottom box instead of the keys: the drill has no key to take yet.
void say_nothing_to_drill() {
    boxfill(108, 441, 527, 475, LIGHTGRAY);
    rin_small(nothing_to_drill, 124, 449, LIGHTRED);
    text_at(300, 453, YELLOW, SMALL_FONT, HORIZ_DIR, 4, "No weak keys to drill yet");
}

void show_page(const Progress& progress, int page, const PracticeCounts& now) {
    boxfill(91, 133, 544, 363, BLACK);
    if (page == 0)
        charts_page(progress, now);
    else
        keys_page(progress);
}

} // namespace

bool load_progress(ProgressRoom& room) {
    progress_start(room.progress, local_day(pc_time(nullptr)), pc_utc_offset(), lesson.file_name,
                   static_cast<int>(typing_layout()));
    DOSFILE* f = dos_fopen_own(record_file_name); // as it is written: never through a link
    if (!f) return false;
    RecordSplitter& splitter = room.splitter;
    splitter = RecordSplitter{};
    splitter.on_record = [](const PracticeRecord& record, void* context) {
        progress_add(*static_cast<Progress*>(context), record);
    };
    splitter.context = &room.progress;
    size_t n;
    while ((n = dos_fread(room.chunk, 1, sizeof room.chunk, f)) > 0)
        split_records(splitter, room.chunk, n);
    dos_fclose(f);
    return true;
}

namespace {

// The screen over the figures read; returns the characters to drill.
int show_progress(const Progress& progress, uint8_t* drill, const PracticeCounts& now) {
    rome();
    boxoff(106, 439, 423, 38);

    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    const int title_x = 316 - textwidth("PROGRESS") / 2;
    shadowed_title(title_x, 20, 3, "PROGRESS", LIGHTBLUE);

    // The labels' marks stay under the frame's line at 366 and over the digits' frames.
    rin_small(latest_label, 122, 377, LIGHTGREEN);
    framed_number(106, progress.lesson_seen ? progress.lesson_latest : no_speed);
    rin_small(lesson_label, 282, 382, LIGHTGREEN);
    boxoff(230, 409, 203, 27);
    text_at(275, 410, LIGHTGREEN, TRIPLEX_FONT, HORIZ_DIR, 2,
            lesson.file_name ? lesson.file_name : "");
    rin_small(best_label, 462, 377, LIGHTGREEN);
    framed_number(450, progress.lesson_seen ? progress.lesson_best : no_speed);

    const bool empty = progress.practices == 0;
    int page = 0;
    if (empty) {
        rin_small(no_record, 220, 220, YELLOW);
        text_at(222, 260, LIGHTCYAN, SMALL_FONT, HORIZ_DIR, 5, "No practice recorded yet");
    } else {
        show_page(progress, page, now);
    }
    rin_small(empty ? hint_thai + hint_enter : hint_thai, 130, 446, YELLOW);
    text_at(130, 465, YELLOW, SMALL_FONT, HORIZ_DIR, 4,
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
        if (next != page) show_page(progress, page = next, now);
    }
    return chars;
}

} // namespace

int progress_screen(uint8_t* drill, const PracticeCounts& now) {
    int chars = 0;
    auto* room = static_cast<ProgressRoom*>(farmalloc(sizeof(ProgressRoom)));
    if (room) {
        load_progress(*room);
        chars = show_progress(room->progress, drill, now);
        farfree(room);
    } else {
        failure_window(not_enough_memory, "The progress screen cannot open.", nullptr);
        delay(2500);
    }
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    return chars;
}

} // namespace takorin
