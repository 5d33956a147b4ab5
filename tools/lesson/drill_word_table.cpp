/*
 * Turns two UTF-8 word lists into the text of a C++ source file that holds each list as an array
 * of string literals and a count. A list is first read and filtered, so that only words which pass
 * the stop list, the typing order and the lesson checks go on, and then sorted by byte value. The
 * printing step writes each word as codes and, where it isn't plain ASCII, adds its readable form.
 */
#include "tools/lesson/drill_word_table.h"

#include "tools/lesson/thai_order.h"
#include "tools/lesson/word_list.h"

#include <algorithm>
#include <cstdio>

namespace {

bool hex_digit(uint8_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A C string literal of the word: codes from 0x80 up as escapes, the rest as they are.
std::string literal(const LessonLine& w) {
    std::string s = "\"";
    bool after_escape = false;
    for (const uint8_t c : w) {
        // The quote and the backslash would end or change the literal, so they go out as hex too:
        // a quote becomes \x22.
        if (c >= 0x80 || c < 0x20 || c == '"' || c == '\\') {
            char e[8];
            std::snprintf(e, sizeof e, "\\x%02X", c);
            s += e;
            after_escape = true;
            continue;
        }
        // A hex escape in C++ takes in every hex digit that follows, so the literal is closed and
        // reopened. The codes A1 62 come out as "\xA1" "b", which the compiler joins again;
        // unsplit they would read as the single escape \xA1b.
        if (after_escape && hex_digit(c)) s += "\" \""; // the escape ends here
        s += static_cast<char>(c);
        after_escape = false;
    }
    return s + "\"";
}

void write_table(std::string& out, const char* name, const std::vector<LessonLine>& words,
                 std::string_view what) {
    out += "// ";
    out += what;
    out += "\nconst char* const ";
    out += name;
    out += "[] = {\n";
    std::vector<Finding> ignored;
    for (const LessonLine& w : words) {
        // The UTF-8 form serves only the trailing comment, so what the decoding finds is dropped.
        std::string text = decode_file(w, ignored);
        while (!text.empty() && text.back() == '\n') text.pop_back();
        out += "    " + literal(w) + ",";
        if (std::any_of(w.begin(), w.end(), [](uint8_t c) { return c >= 0x80; }))
            out += " // " + text;
        out += "\n";
    }
    out += "};\nconst int ";
    out += name;
    out += "_count = " + std::to_string(words.size()) + ";\n";
}

} // namespace

std::vector<LessonLine> table_words(std::string_view utf8, const StopList& stop) {
    std::vector<LessonLine> words;
    for (LessonLine& w : read_words(utf8)) {
        if (is_stopped(stop, w) || !in_typing_order(w)) continue;
        // Fresh for each word, or one word's finding would reject all the words after it.
        std::vector<Finding> findings;
        check_lines({w}, findings);
        if (findings.empty()) words.push_back(std::move(w));
    }
    // Compared as strings of bytes: GCC 12 warns falsely (-Wstringop-overread) on comparing
    // vectors of bytes.
    std::sort(words.begin(), words.end(), [](const LessonLine& a, const LessonLine& b) {
        // std::string compares its chars as unsigned, so codes from 0x80 up sort after ASCII.
        return std::string(a.begin(), a.end()) < std::string(b.begin(), b.end());
    });
    return words;
}

std::string drill_word_table_source(std::string_view thai_utf8, std::string_view english_utf8) {
    const StopList stop = builtin_stop_list();
    std::string out =
        "// The everyday words the drill of the weak keys gives, in the Thai code, sorted byte "
        "by\n// byte. Made from data/lessons/thai-common-words.txt and english-common-words.txt "
        "with\n// `cmake --build BUILD --target drill_words`: edit those lists, not this "
        "file.\n#include \"takorin/drill/common_words.h\"\n\nnamespace takorin {\n\n// "
        "clang-format "
        "off\n";
    write_table(out, "common_thai_words", table_words(thai_utf8, stop), "Thai");
    out += "\n";
    write_table(out, "common_english_words", table_words(english_utf8, stop), "English");
    out += "// clang-format on\n\n} // namespace takorin\n";
    return out;
}
