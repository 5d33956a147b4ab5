/*
 * Turns the practice lines of a record into the teacher's report and writes it as plain text, CSV
 * or one HTML page. report_start ties a splitter to a Report. Bytes then go through split_records,
 * from memory or from a file, and on_record adds each practice to its lesson's summary and to the
 * shared Progress. report_end closes the input and takes over the count of unreadable lines, so it
 * comes after the last bytes and before report_unreadable. The writers only read the Report, and
 * text from the record or the learner's name passes through printable, alone or inside html_escape
 * and csv_field.
 */
#include "tools/report/report.h"

#include "takorin/thai/thai_code.h"
#include "takorin/thai/unicode_map.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace takorin;

namespace {

// The splitter calls this for a practice it has read; context is the Report that report_start
// stored there. The record counts three times over: in the report's total, in its lesson's summary
// and in the Progress behind the charts, times and weak keys.
void on_record(const PracticeRecord& r, void* context) {
    Report& report = *static_cast<Report*>(context);
    ++report.practices;
    // operator[] makes an empty summary the first time a lesson name turns up, so lessons need no
    // list beforehand.
    LessonSummary& s = report.lessons[r.lesson];
    // Worked out again from the counts: older lines hold the speed bar's figure.
    const int32_t speed = practice_speed(r.right, r.wrong, r.seconds);
    // The first practice sets best outright. Compared with the initial 0, a speed below zero would
    // be lost.
    s.best = s.practices == 0 ? speed : std::max(s.best, speed);
    // Latest means last in the order of the bytes, not by date, so files have to be read oldest
    // first for it to hold.
    s.latest = speed;
    ++s.practices;
    s.right += r.right;
    s.wrong += r.wrong;
    s.seconds += r.seconds;
    progress_add(report.progress, r);
}

// Whole percent, rounded down: 2 right and 1 wrong give 200 / 3 = 66, and 199 right of 200 give
// 99, so 100 appears only when no key was wrong. A lesson without keys gives 0 instead of a
// division by zero.
int accuracy(const LessonSummary& s) {
    const int64_t keys = s.right + s.wrong;
    return keys > 0 ? static_cast<int>(100 * s.right / keys) : 0;
}

// "1 practice", "2 practices".
std::string counted(int64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "2027-01-05" of a day number, or "01-05" without the year.
std::string date_of(int64_t day, bool with_year = true) {
    int y, m, d;
    civil_date(day, y, m, d);
    char text[32];
    if (with_year)
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
    else
        std::snprintf(text, sizeof text, "%02d-%02d", m, d);
    return text;
}

// The dates the record spans: "2027-01-05", or "2027-01-01 to 2027-01-05" (to in the
// language given).
std::string date_range(const Progress& p, const char* to) {
    if (p.first_day == p.last_day) return date_of(p.first_day);
    return date_of(p.first_day) + " " + to + " " + date_of(p.last_day);
}

// The lessons of the table, the drill of the weak keys last and apart.
int64_t lesson_count(const Report& report) {
    // The size is made signed before the drill's entry is taken off. The drill has one entry at
    // most, however many drills were done.
    return static_cast<int64_t>(report.lessons.size()) -
           (report.lessons.count(drill_file_name) ? 1 : 0);
}
// Calls row(name, summary, drill) in the map's name order, holding back the drill entry and
// passing it last with drill set to true. The text and HTML tables share it, so both show the same
// order.
template <typename Row> void each_lesson(const Report& report, Row row) {
    for (const auto& [name, s] : report.lessons)
        if (name != drill_file_name) row(name, s, false);
    const auto drill = report.lessons.find(drill_file_name);
    if (drill != report.lessons.end()) row(drill->first, drill->second, true);
}

std::string utf8_of(int cp) {
    // A negative code point stands for no character and shows as a question mark.
    if (cp < 0) return "?";
    char bytes[4];
    // bytes gets no terminating zero; the length that utf8_encode returns bounds the string.
    return std::string(bytes, static_cast<size_t>(utf8_encode(static_cast<char32_t>(cp), bytes)));
}

} // namespace

std::string practice_time(int64_t seconds) {
    char text[32];
    practice_time_text(seconds, text, sizeof text);
    return text;
}

std::string key_text(uint8_t code) {
    if (code == ' ') return "Space";
    // The three bytes are U+25CC, the dotted circle, which gives a combining mark a base to sit
    // on.
    return (is_mark(code) ? "\xE2\x97\x8C" : "") + utf8_of(thai_to_unicode(code));
}

std::string html_escape(const std::string& raw) {
    // Control characters and broken UTF-8 are made visible first. The loop can then go byte by
    // byte, since no byte of a multi-byte character equals one of the four escaped here.
    const std::string text = printable(raw);
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// CSV as spreadsheets read it: a field with a comma, a quote or a line end in quotes. A
// field a spreadsheet would take for a formula (=, +, -, @ first) starts with a quote mark
// and is quoted, as OWASP advises, so that it shows as the text it is.
std::string csv_field(const std::string& raw) {
    std::string text = printable(raw);
    // strchr also matches the terminating zero, so a leading NUL would count as a formula;
    // printable has already turned it into \x00 text.
    const bool formula = !text.empty() && std::strchr("=+-@\t\r", text[0]) != nullptr;
    if (formula) text.insert(0, 1, '\'');
    if (!formula && text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    // A quote inside a quoted field is doubled: a"b becomes "a""b", and =1+2 becomes "'=1+2" with
    // its quote mark in front.
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

namespace {

// One bar chart of the last practices as SVG, oldest left.
std::string svg_chart(const ChartEntry* chart, int n, bool accuracy_chart, const char* title) {
    int top = 100;
    if (!accuracy_chart) {
        // The speed scale starts at 20 and is rounded up to the next multiple of 20: a best of 43
        // gives (43 + 19) / 20 * 20 = 60. The minimum also keeps the division by top below from
        // dividing by zero.
        top = 20;
        for (int i = 0; i < n; ++i) top = std::max<int>(top, chart[i].speed);
        top = (top + 19) / 20 * 20;
    }
    // In viewBox units: base is the y of the zero line and y grows downward, so a full bar reaches
    // up to 120 - 85 = 35. The 52 units below base hold the turned lesson tags.
    constexpr int width = 340, height = 172, left = 34, base = 120, bar_room = 85;
    std::string svg = "<svg class=\"chart\" viewBox=\"0 0 " + std::to_string(width) + " " +
                      std::to_string(height) + "\" role=\"img\" aria-label=\"" + title + "\">";
    svg += "<text x=\"4\" y=\"14\" class=\"title\">" + std::string(title) + "</text>";
    svg += "<line x1=\"" + std::to_string(left) + "\" y1=\"" + std::to_string(base) + "\" x2=\"" +
           std::to_string(width - 4) + "\" y2=\"" + std::to_string(base) + "\" class=\"axis\"/>";
    svg += "<line x1=\"" + std::to_string(left) + "\" y1=\"" + std::to_string(base - bar_room) +
           "\" x2=\"" + std::to_string(left) + "\" y2=\"" + std::to_string(base) +
           "\" class=\"axis\"/>";
    svg += "<text x=\"" + std::to_string(left - 4) + "\" y=\"" +
           std::to_string(base - bar_room + 4) + "\" class=\"scale\">" + std::to_string(top) +
           "</text>";
    svg += "<text x=\"" + std::to_string(left - 4) + "\" y=\"" + std::to_string(base + 4) +
           "\" class=\"scale\">0</text>";
    for (int i = 0; i < n; ++i) {
        const int value = accuracy_chart ? chart[i].accuracy : chart[i].speed;
        // With top 60 a speed of 43 gives 43 * 85 / 60 = 60 units. A value below zero gets a bar
        // of no height, as SVG allows no negative one, while its label still shows the real
        // number.
        const int h = std::clamp(value * bar_room / top, 0, bar_room);
        // Bars are 10 wide and 15 apart, the first at x = 40. Twenty fit: the last runs from 325
        // to 335 of the 340.
        const int x = left + 6 + 15 * i;
        svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(base - h) +
               "\" width=\"10\" height=\"" + std::to_string(h) + "\" class=\"" +
               (accuracy_chart ? "right" : "speed") + "\"><title>" + date_of(chart[i].day) + " " +
               html_escape(chart[i].lesson) + ": " + std::to_string(value) + "</title></rect>";
        svg += "<text x=\"" + std::to_string(x + 5) + "\" y=\"" + std::to_string(base - h - 3) +
               "\" class=\"value\">" + std::to_string(value) + "</text>";
        std::string tag = chart[i].lesson;
        // The tag drops the file ending: 01tr_eng.txt on 5 January reads "01tr_eng 01-05". Without
        // a dot find gives npos and substr keeps the whole name.
        tag = tag.substr(0, tag.find('.')) + " " + date_of(chart[i].day, false);
        svg += "<text transform=\"translate(" + std::to_string(x + 8) + "," +
               std::to_string(base + 6) + ") rotate(90)\" class=\"lesson\">" + html_escape(tag) +
               "</text>";
    }
    return svg + "</svg>";
}

} // namespace

// Clears both objects, so settings such as progress.offset_at have to be made after this call. The
// splitter keeps a plain pointer to the report, which must therefore stay at its address, and
// alive, while bytes are read.
void report_start(Report& report, RecordSplitter& splitter, int64_t today, int reader_offset) {
    report = Report{};
    progress_start(report.progress, today, reader_offset, "", every_layout);
    splitter = RecordSplitter{};
    splitter.on_record = on_record;
    splitter.context = &report;
}

// The report goes unnamed because records reach it through splitter.context. Callers may cut the
// bytes anywhere, even inside a line, as long as they keep passing the same splitter.
void report_add_bytes(Report&, RecordSplitter& splitter, const char* bytes, size_t size) {
    split_records(splitter, bytes, size);
}

// On failure error holds the path and the reason; on success it is left alone. Records read before
// a failure stay in the report.
bool read_record_file(const std::string& path, RecordSplitter& splitter, std::string& error) {
    // O_NONBLOCK lets the open of a FIFO return at once instead of waiting for a writer, so that
    // the check below can refuse it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    // Checks the open descriptor, not the path, so the file checked is the one read even if the
    // path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = path + ": not a plain file";
        ::close(fd);
        return false;
    }
    // Static to keep 64 KB off the stack; calls share it, so they must not run at the same time.
    static char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        // A signal interrupted the read before it brought any bytes; this is no error, so it is
        // tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // The message is made before close, which may change errno.
            error = path + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        split_records(splitter, chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    // Ends the input for each file, so that a last line without a line end does not run into the
    // next file's first line.
    split_end(splitter);
    return true;
}

void report_end(Report& report, RecordSplitter& splitter) {
    split_end(splitter);
    // Taken after split_end, so that whatever the end of the input adds is counted. Until this
    // call the report's own count stays 0.
    report.unreadable = splitter.unreadable;
}

std::string report_unreadable(const Report& report) {
    if (report.unreadable == 0) return "";
    return std::to_string(report.unreadable) +
           (report.unreadable == 1 ? " line could not be read" : " lines could not be read");
}

// Copies whole, allowed UTF-8 characters and writes the other bytes as \xNN. A backslash in the
// text stays as it is, so the result cannot be turned back into the original bytes.
std::string printable(const std::string& text) {
    std::string out;
    auto escape = [&out](unsigned char byte) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", byte);
        out += hex;
    };
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7F)
                escape(c);
            else
                out += static_cast<char>(c);
            ++p;
            continue;
        }
        // A whole UTF-8 sequence, shortest form, of a character that is no C1 control.
        const int tail = c >= 0xC2 && c <= 0xDF   ? 1
                         : c >= 0xE0 && c <= 0xEF ? 2
                         : c >= 0xF0 && c <= 0xF4 ? 3
                                                  : 0;
        // The bytes after the lead must lie inside the text; this bounds the reads of p[k] below.
        bool whole = tail > 0 && end - p > tail;
        // The mask keeps the lead byte's own bits: 0x1F, 0x0F or 0x07 for 1, 2 or 3 following
        // bytes. E0 B8 81 gives 0, then 0x38, then 0xE01, the letter ก.
        uint32_t cp = c & (0x3Fu >> tail);
        for (int k = 1; whole && k <= tail; ++k) {
            whole = (p[k] & 0xC0) == 0x80;
            cp = cp << 6 | (p[k] & 0x3Fu);
        }
        // Refuses overlong forms, values above 0x10FFFF, surrogates and the C1 controls. Overlong
        // two-byte forms need no test, as leads C0 and C1 already got a tail of 0.
        whole = whole && !(tail == 2 && cp < 0x800) &&
                !(tail == 3 && (cp < 0x10000 || cp > 0x10FFFF)) &&
                !(cp >= 0xD800 && cp <= 0xDFFF) && !(cp >= 0x80 && cp <= 0x9F);
        if (!whole) {
            // Only the lead byte is escaped and reading goes on at the next one, so a good
            // character right after a broken sequence is not lost: E0 followed by A gives \xE0A.
            escape(c);
            ++p;
            continue;
        }
        out.append(reinterpret_cast<const char*>(p), static_cast<size_t>(tail) + 1);
        p += tail + 1;
    }
    return out;
}

std::string report_text(const Report& report) {
    // Returns early because without a practice there are no dates for the range below.
    if (report.practices == 0) return "No practice recorded yet.\n";
    std::string out;
    char line[160];
    std::snprintf(line, sizeof line, "%-14s %9s %6s %7s %9s %10s\n", "lesson", "practices", "best",
                  "latest", "accuracy", "time");
    out += line;
    each_lesson(report, [&](const std::string& name, const LessonSummary& s, bool drill) {
        if (drill) out += "\n";
        std::snprintf(line, sizeof line, "%-14s %9lld %6ld %7ld %8d%% %10s%s\n",
                      printable(name).c_str(), static_cast<long long>(s.practices),
                      static_cast<long>(s.best), static_cast<long>(s.latest), accuracy(s),
                      practice_time(s.seconds).c_str(), drill ? "  (drills of the weak keys)" : "");
        out += line;
    });
    const Progress& p = report.progress;
    out += "\n";
    // This total includes the drills, since on_record counts every record alike; the lesson count
    // after it leaves them out.
    out += counted(report.practices, "practice", "practices");
    out += " of " + counted(lesson_count(report), "lesson", "lessons");
    if (p.drills > 0) out += " and " + counted(p.drills, "drill", "drills") + " of the weak keys";
    out += ", " + date_range(p, "to") + "; practice time today " + practice_time(p.seconds_today) +
           ", in the last 7 days " + practice_time(p.seconds_week) + ", in all " +
           practice_time(p.seconds_all) + "\n";
    // Room for every key, so progress_weakest can fill in as many as it finds; n is how many it
    // did.
    WeakKey weak[progress_key_count];
    const int n = progress_weakest(p, weak);
    if (n > 0) {
        out += "Keys most often missed in the last 10 practices:";
        for (int i = 0; i < n; ++i) {
            // Misses out of all tries: 3 wrong and 17 right show as 3/20.
            std::snprintf(line, sizeof line, " %s %u/%u", key_text(weak[i].code).c_str(),
                          weak[i].wrong, weak[i].right + weak[i].wrong);
            out += line;
        }
        out += "\n";
    }
    return out;
}

std::string report_csv(const Report& report) {
    std::string out = "lesson,practices,best net speed,latest net speed,accuracy %,seconds\n";
    // Walks the map directly, so the drill stands at its name's place among the lessons, unmarked.
    // Time stays in plain seconds for a spreadsheet to add up. An empty report gives the heading
    // line alone.
    for (const auto& [name, s] : report.lessons) {
        out += csv_field(name) + "," + std::to_string(s.practices) + "," + std::to_string(s.best) +
               "," + std::to_string(s.latest) + "," + std::to_string(accuracy(s)) + "," +
               std::to_string(s.seconds) + "\n";
    }
    return out;
}

std::string report_html(const Report& report, const std::string& learner) {
    const Progress& p = report.progress;
    // The styles are inside the page, so the saved file prints without any other. The class names
    // chart, axis, speed, right, title, scale, value and lesson are those svg_chart writes; change
    // them in both places.
    std::string out =
        "<!DOCTYPE html>\n<html lang=\"th\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>takorin: ผลการฝึกพิมพ์ / typing results</title>\n<style>\n"
        "@page { size: A4; margin: 15mm; }\n"
        "body { font-family: 'Loma', 'Garuda', 'Norasi', sans-serif; font-size: 10pt; "
        "line-height: 1.25; max-width: 180mm; margin: auto; color: #000; }\n"
        "h1 { font-size: 15pt; margin: 0 0 1mm; } h2 { font-size: 11pt; margin: 3mm 0 1mm; }\n"
        "p { margin: 1mm 0; }\n"
        "table { border-collapse: collapse; width: 100%; font-size: 9pt; } th, td { border: 1px "
        "solid #888; padding: 0.2mm 2mm; text-align: right; } th:first-child, td:first-child { "
        "text-align: left; }\n"
        "tr.drill td { border-top: 2px solid #000; font-style: italic; }\n"
        ".charts { display: flex; gap: 4mm; } .chart { width: 88mm; height: auto; }\n"
        ".axis { stroke: #c00; } .speed { fill: #d4a000; } .right { fill: #2a2; }\n"
        ".title { font-size: 11px; font-weight: bold; } .scale { font-size: 8px; text-anchor: "
        "end; }\n"
        ".value { font-size: 6px; text-anchor: middle; } .lesson { font-size: 6px; }\n"
        ".keys span { display: inline-block; border: 1px solid #888; padding: 1mm 2mm; margin: "
        "0 1mm 1mm 0; }\n"
        "</style>\n</head>\n<body>\n";
    out += "<h1>ผลการฝึกพิมพ์ / Typing results" +
           (learner.empty() ? std::string() : " — " + html_escape(learner)) + "</h1>\n";
    // This return closes the page itself, as the ending at the bottom is not reached.
    if (report.practices == 0)
        return out + "<p>ยังไม่มีบันทึกการฝึก / No practice recorded yet.</p>\n</body>\n</html>\n";
    out += "<p>" + std::to_string(report.practices) + " ครั้ง / " +
           counted(report.practices, "practice", "practices") + ", " +
           std::to_string(lesson_count(report)) + " บทเรียน / " +
           counted(lesson_count(report), "lesson", "lessons");
    if (p.drills > 0)
        out += ", " + std::to_string(p.drills) + " แบบฝึกปุ่มที่ผิดบ่อย / " +
               counted(p.drills, "drill", "drills") + " of the weak keys";
    out += "; " + date_range(p, "ถึง / to") + ". เวลาฝึก / practice time: วันนี้ / today " +
           practice_time(p.seconds_today) + ", 7 วัน / 7 days " + practice_time(p.seconds_week) +
           ", ทั้งหมด / in all " + practice_time(p.seconds_all) + "</p>\n";
    // Both charts are drawn from the same entries, so a bar in one stands at the same place as its
    // practice in the other.
    ChartEntry chart[progress_chart_size];
    const int n = progress_chart(p, chart);
    out +=
        "<h2>" +
        (n == 1 ? "ครั้งล่าสุด / The last practice"
                : std::to_string(n) + " ครั้งล่าสุด / The last " + std::to_string(n) + " practices") +
        "</h2>\n<div class=\"charts\">" +
        svg_chart(chart, n, false, "ความเร็วสุทธิ/นาที · net keys a minute") +
        svg_chart(chart, n, true, "ความแม่นยำ % · accuracy %") + "</div>\n";
    out += "<h2>แต่ละบทเรียน / Each lesson</h2>\n<table>\n<tr><th>บทเรียน / lesson</th>"
           "<th>ครั้ง / practices</th><th>ดีที่สุด / best</th><th>ล่าสุด / latest</th>"
           "<th>ความแม่นยำ / accuracy</th><th>เวลา / time</th></tr>\n";
    each_lesson(report, [&](const std::string& name, const LessonSummary& s, bool drill) {
        out += std::string(drill ? "<tr class=\"drill\">" : "<tr>") + "<td>" + html_escape(name) +
               (drill ? " (แบบฝึกปุ่มที่ผิดบ่อย / drills of the weak keys)" : "") + "</td><td>" +
               std::to_string(s.practices) + "</td><td>" + std::to_string(s.best) + "</td><td>" +
               std::to_string(s.latest) + "</td><td>" + std::to_string(accuracy(s)) +
               " %</td><td>" + practice_time(s.seconds) + "</td></tr>\n";
    });
    out += "</table>\n";
    WeakKey weak[progress_key_count];
    const int k = progress_weakest(p, weak);
    if (k > 0) {
        out += "<h2>ปุ่มที่ผิดบ่อย / Keys most often missed (last 10 practices)</h2>\n"
               "<p class=\"keys\">";
        // The key's text is escaped because a key may itself be a character such as < or &.
        for (int i = 0; i < k; ++i)
            out += "<span>" + html_escape(key_text(weak[i].code)) + " " +
                   std::to_string(weak[i].wrong) + "/" +
                   std::to_string(weak[i].right + weak[i].wrong) + "</span>";
        out += "</p>\n";
    }
    return out + "</body>\n</html>\n";
}
