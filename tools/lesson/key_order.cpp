/*
 * Holds the built-in key orders of the three layouts and reads an order of the user's own from
 * text. An order is a list of steps, one string of keys per lesson, where an empty string is a
 * lesson without new keys that still keeps its place. Keys are named by their ASCII character in
 * every layout; the lookup by layout turns such a key into the character it types.
 */
#include "tools/lesson/key_order.h"

#include "takorin/thai/thai_code.h"

#include <cctype>

using namespace takorin;

namespace {

// Kedmanee as the delivered Thai lessons teach it.
const char* const kedmanee_steps[25] = {"asdf",
                                        "jkl;",
                                        "",
                                        "gh",
                                        "'",
                                        "qwert",
                                        "yuio",
                                        "p[]",
                                        "zxcv",
                                        "bnm,./",
                                        "4567",
                                        "890-=",
                                        "ASDFGHJKL:\"",
                                        "WERTYUIOP{}",
                                        "ZXCVBNM<>?^",
                                        "",
                                        "",
                                        "@#$%*()_+Q23",
                                        "",
                                        "",
                                        "",
                                        "",
                                        "",
                                        "",
                                        ""};

// Pattachote: its home row gives ก า ง น ท เ ้ ไ ั ี, the commonest letters, so words come
// from the first lesson on. The rare ฌ (on "]") waits for the shifted keys, the digits and
// the punctuation come last (so that dates, prices and sums can be typed), and the last
// lessons are running text. "}" gives no Thai character: it is not taught.
const char* const pattachote_steps[25] = {
    "fjdk",       "sl",           "a;'",  "gh",     "",       "rtyu",   "ei",
    "wo",         "qp[",          "",     "vbnm",   "c,",     "x.z/",   "6^",
    "",           "FJDK",         "GHSL", "A:RTYU", "EIWOQP", "{]VBNM", "CX<>?Z\"",
    "-234=57890", "1!@#$%&*()_+", "",     ""};

// Together these steps hold every key that parse_order accepts, 0x21 to 0x7E without the backtick,
// each of them once.
const char* const english_steps[25] = {
    "asdf",    "jkl;", "gh",    "ei",    "ru", "to",
    "nm",      "wypq", "cvbxz", ",./",   "",   "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "'\":?!-", "",     "12345", "67890", "",   "@#$%^&*()_+=[]{}<>\\|~",
    "",        "",     "",      "",      "",   "",
    ""};

std::string lower(std::string s) {
    // std::tolower is undefined for negative values, which a plain char from 0x80 up can be; hence
    // the cast to unsigned char first.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

// Upper and lower case count as the same, but the whole name must match. On false, kind keeps the
// value it had.
bool layout_named(const std::string& name, CourseLayout& kind) {
    const std::string n = lower(name);
    if (n == "kedmanee")
        kind = CourseLayout::kedmanee;
    else if (n == "pattachote")
        kind = CourseLayout::pattachote;
    else if (n == "english")
        kind = CourseLayout::english;
    else
        return false;
    return true;
}

const char* course_name(CourseLayout kind) {
    switch (kind) {
    case CourseLayout::kedmanee: return "trthai";
    case CourseLayout::pattachote: return "trpatt";
    case CourseLayout::english: break;
    }
    return "tr_eng";
}

uint8_t key_char(CourseLayout kind, uint8_t key) {
    // Codes from 0x80 up aren't ASCII keys and pass through unchanged, which also keeps the index
    // into the layout tables below 128.
    if (key >= 0x80) return key;
    switch (kind) {
    case CourseLayout::kedmanee: return Kasam[key];
    case CourseLayout::pattachote: return Patta[key];
    case CourseLayout::english: break;
    }
    return key;
}

KeyOrder default_order(CourseLayout kind) {
    const char* const* steps = kind == CourseLayout::kedmanee     ? kedmanee_steps
                               : kind == CourseLayout::pattachote ? pattachote_steps
                                                                  : english_steps;
    KeyOrder order;
    // The count must match the size of the tables. An entry left out of a table's initializer
    // would be a null pointer, from which no std::string may be built.
    for (int i = 0; i < 25; ++i) order.steps.emplace_back(steps[i]);
    return order;
}

// Reads one step per line into order, replacing what it held. Bad bytes are reported and left out
// while reading goes on, so one call collects all the errors, and after a false return order holds
// the rest. errors may already have entries: only those added here count for the result.
bool parse_order(const std::string& text, KeyOrder& order, std::vector<std::string>& errors) {
    order.steps.clear();
    const size_t errors_before = errors.size();
    size_t at = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    int lineno = 0;
    // A line break at the very end adds no step, but an empty line between others does:
    // "ab\n\ncd\n" gives the three steps "ab", "" and "cd".
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        ++lineno;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only a # in the first column starts a comment. A lesson that teaches # itself needs a
        // blank or another key before it. Comment lines add no step, but they count in the line
        // numbers of the errors.
        if (!line.empty() && line[0] == '#') continue;
        std::string keys;
        for (const char c : line) {
            const auto k = static_cast<uint8_t>(c);
            if (c == ' ' || c == '\t') continue;
            // The test is made byte by byte, so a Thai letter in UTF-8, three bytes long, gives
            // three errors.
            if (k < 0x21 || k > 0x7E || c == '`') {
                errors.push_back("line " + std::to_string(lineno) +
                                 ": not a key of the typing keys: byte " + std::to_string(k));
                continue;
            }
            keys += c;
        }
        order.steps.push_back(keys);
    }
    // Reached with no steps when the text is empty or has only comments; a single blank line is
    // already one step.
    if (order.steps.empty()) errors.push_back("the key order names no lesson");
    return errors.size() == errors_before;
}
