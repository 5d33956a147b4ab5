#include "tools/lesson/word_list.h"

#include <set>
#include <string>

namespace {

bool all_digits(const std::string& s) {
    if (s.empty()) return false;
    for (const char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

} // namespace

std::vector<LessonLine> read_words(std::string_view utf8) {
    // Each line cleaned: the flags of a dictionary entry dropped, blanks made spaces.
    std::string text;
    size_t at = 0;
    bool first = true;
    while (at < utf8.size()) {
        size_t end = utf8.find('\n', at);
        if (end == std::string_view::npos) end = utf8.size();
        std::string line(utf8.substr(at, end - at));
        at = end + 1;
        // A dictionary's affix flags after '/', a word list's data after a tab.
        if (const size_t cut = line.find_first_of("/\t"); cut != std::string::npos)
            line.resize(cut);
        for (char& c : line)
            if (c == '\r' || c == '\f' || c == '\v') c = ' ';
        if (first && all_digits(line)) line.clear(); // a dictionary's count of its words
        first = false;
        text += line;
        text += '\n';
    }
    const Lesson lesson = encode_text(text);
    std::set<int> refused; // lines with a character the Thai code lacks
    for (const Finding& f : lesson.findings)
        if (f.error) refused.insert(f.line);

    std::vector<LessonLine> words;
    std::set<LessonLine> seen;
    for (size_t n = 0; n < lesson.lines.size(); ++n) {
        if (refused.count(static_cast<int>(n) + 1)) continue;
        LessonLine word;
        const LessonLine& line = lesson.lines[n];
        for (size_t i = 0; i <= line.size(); ++i) {
            if (i < line.size() && line[i] != ' ') {
                word.push_back(line[i]);
                continue;
            }
            if (!word.empty() && seen.insert(word).second) words.push_back(word);
            word.clear();
        }
    }
    return words;
}
