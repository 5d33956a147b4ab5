/*
 * Builds the class sheet's HTML by joining strings, for a web page with links and for paper
 * without them. sheet_table makes the table for both, using hours_minutes and weak_text for its
 * cells; sheet_print_body puts the heading and dates above it, and frame wraps a finished body
 * into a page. Names, lessons and key texts go through html_escape where they are inserted.
 */
#include "server/sheet_html.h"

#include "tools/report/report.h"

#include <cstdio>
#include <ctime>

namespace takorin_class {

namespace {

// Stands inside each page, so a page needs no second request for its style. Printing hides
// navigation, forms and whatever has the class noprint.
const char style[] =
    "body{font-family:'Loma','Garuda','Norasi',sans-serif;margin:0 auto;max-width:70rem;"
    "padding:1rem;color:#111}"
    "table{border-collapse:collapse;width:100%}th,td{border:1px solid #999;padding:.25rem .5rem;"
    "text-align:right}th:first-child,td:first-child{text-align:left}"
    "th a{color:inherit}nav{margin-bottom:1rem}nav form{display:inline}"
    ".code{font-family:monospace;font-size:1.6rem;letter-spacing:.2rem;background:#eef;"
    "padding:.1rem .5rem}.error{color:#a00}.keys span{display:inline-block;border:1px solid #888;"
    "padding:.1rem .4rem;margin:0 .2rem .2rem 0}form.inline{display:inline}"
    "fieldset{margin:1rem 0}svg{max-width:100%;height:auto}"
    "@media print{nav,form,.noprint{display:none}}";

} // namespace

// Only the title is escaped here, so the body's own text must be escaped before it arrives.
std::string frame(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\n<html lang=\"th\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
           html_escape(title) + " — takorin-class</title>\n<style>" + style +
           "</style>\n</head>\n<body>\n" + body + "</body>\n</html>\n";
}

// 3900 seconds give 1:05. Left-over seconds are dropped, so 59 shows as 0:00, and hours run on
// past a day: 90000 gives 25:00.
std::string hours_minutes(int64_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60));
    return text;
}

// Uses the time zone of the running process. The formatted text must fit in 31 bytes, since
// strftime leaves the buffer unspecified when it does not.
std::string local_date(int64_t instant, const char* format) {
    std::time_t t = static_cast<std::time_t>(instant);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

// Key texts are escaped because a key can itself be a character such as < or &.
std::string weak_text(const std::vector<uint8_t>& weak) {
    std::string out;
    for (uint8_t code : weak) out += "<span>" + html_escape(key_text(code)) + "</span>";
    return out.empty() ? "—" : "<span class=\"keys\">" + out + "</span>";
}

// The first name in each entry must be one that sort_sheet knows, and the order must match the
// cells that sheet_table writes. Weakest keys are not listed, as they have no sort; sheet_table
// adds their heading itself.
const char* const sheet_columns[sheet_column_count][3] = {
    {"name", "ผู้เรียน", "Learner"},           {"week", "เวลาฝึกสัปดาห์นี้", "Time this week"},
    {"all", "เวลาฝึกทั้งหมด", "Time in all"},  {"practices", "ครั้ง", "Practices"},
    {"lesson", "บทสูงสุด", "Highest lesson"}, {"latest", "ความเร็วล่าสุด", "Latest speed"},
    {"best", "ความเร็วดีที่สุด", "Best speed"},  {"accuracy", "ความแม่นยำ", "Accuracy"},
};

// With links, base must already contain a query, because the sort is appended with &. Without
// links, base, sort and descending have no effect.
std::string sheet_table(const std::vector<SheetRow>& rows, const std::string& base,
                        const std::string& sort, bool descending, bool links) {
    std::string out = "<table>\n<tr>";
    for (const auto& column : sheet_columns) {
        const std::string label = std::string(column[1]) + " / " + column[2];
        if (!links) {
            out += "<th>" + label + "</th>";
            continue;
        }
        const bool here = sort == column[0];
        // A click on the column now sorted ascending asks for descending; other clicks ask for
        // ascending. Sorted by best ascending, the Best speed link carries order=desc and the rest
        // order=asc.
        const std::string order = here && !descending ? "desc" : "asc";
        out += "<th><a href=\"" + base + "&sort=" + column[0] + "&order=" + order + "\">" + label +
               (here ? (descending ? " ▼" : " ▲") : "") + "</a></th>";
    }
    out += "<th>ปุ่มที่ผิดบ่อย / Weakest keys</th></tr>\n";
    for (const SheetRow& r : rows) {
        const std::string name = html_escape(r.learner.name);
        out += "<tr><td>" +
               (links ? "<a href=\"/teacher/learner/" + std::to_string(r.learner.id) + "\">" +
                            name + "</a>"
                      : name) +
               "</td><td>" + hours_minutes(r.week_seconds) + "</td><td>" +
               hours_minutes(r.all_seconds) + "</td><td>" + std::to_string(r.practices) +
               "</td><td>" + (r.highest_lesson.empty() ? "—" : html_escape(r.highest_lesson)) +
               "</td><td>" + std::to_string(r.latest_speed) + "</td><td>" +
               std::to_string(r.best_speed) + "</td><td>" +
               (r.accuracy < 0 ? std::string("—") : std::to_string(r.accuracy) + " %") +
               "</td><td>" + weak_text(r.weak) + "</td></tr>\n";
    }
    return out + "</table>\n";
}

// A range open at one end shows … there, as in "… – 2024-05-31"; open at both, it reads as all
// practices.
std::string sheet_print_body(const std::vector<SheetRow>& rows, const std::string& class_name,
                             const std::string& who, const DateRange& range, int64_t printed) {
    const std::string dates = range.from_text.empty() && range.to_text.empty()
                                  ? "ทั้งหมด / all practices"
                                  : html_escape(range.from_text.empty() ? "…" : range.from_text) +
                                        " – " +
                                        html_escape(range.to_text.empty() ? "…" : range.to_text);
    // This style follows the one frame puts in the head, so its width and font size win over the
    // earlier rules.
    return "<style>@page{size:A4 landscape;margin:12mm}body{max-width:none;font-size:10pt}</style>"
           "<h1>ผลการฝึกพิมพ์ของห้อง / Class typing results: " +
           html_escape(class_name) + "</h1>\n<p>" + html_escape(who) +
           " · ช่วงวันที่ / Dates: " + dates + " · พิมพ์เมื่อ / Printed " +
           local_date(printed, "%Y-%m-%d %H:%M") +
           " · ความเร็วสุทธิ = (ถูก − ผิด) × 60 / วินาที / net speed = (right − wrong) × 60 / "
           "seconds</p>\n" +
           sheet_table(rows, "", "", false, false);
}

} // namespace takorin_class
