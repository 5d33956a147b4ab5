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
    std::vector<LessonLine> words;
    std::set<LessonLine> seen;
    size_t at = 0;
    bool first = true;
    // A line at a time: what a line that is left out costs goes with it, so that memory
    // follows the words kept, not the size of the file.
    while (at < utf8.size()) {
        size_t end = utf8.find('\n', at);
        if (end == std::string_view::npos) end = utf8.size();
        const std::string_view raw = utf8.substr(at, end - at);
        at = end + 1;
        const bool was_first = first;
        first = false;
        if (raw.size() > word_line_limit) continue;
        std::string line(raw);
        // A dictionary's affix flags after '/', a word list's data after a tab.
        if (const size_t cut = line.find_first_of("/\t"); cut != std::string::npos)
            line.resize(cut);
        for (char& c : line)
            if (c == '\r' || c == '\f' || c == '\v') c = ' ';
        if (was_first && all_digits(line)) continue; // a dictionary's count of its words
        const Lesson lesson = encode_text(line);
        bool refused = false; // a character the Thai code lacks, or no UTF-8
        for (const Finding& f : lesson.findings) refused = refused || f.error;
        if (refused || lesson.lines.empty()) continue;
        LessonLine word;
        const LessonLine& text = lesson.lines.front();
        for (size_t i = 0; i <= text.size(); ++i) {
            if (i < text.size() && text[i] != ' ') {
                word.push_back(text[i]);
                continue;
            }
            if (!word.empty() && seen.insert(word).second) words.push_back(word);
            word.clear();
        }
    }
    return words;
}

std::vector<LessonLine> read_phrases(std::string_view utf8) {
    const Lesson lesson = encode_text(std::string(utf8));
    std::set<int> refused;
    for (const Finding& f : lesson.findings)
        if (f.error) refused.insert(f.line);
    std::vector<LessonLine> phrases;
    std::set<std::string> seen; // as strings: GCC 12 warns falsely on sets of byte vectors
    for (size_t n = 0; n < lesson.lines.size(); ++n) {
        if (refused.count(static_cast<int>(n) + 1)) continue;
        LessonLine phrase;
        for (const uint8_t c : lesson.lines[n]) {
            const bool blank = c == ' ' || c == '\t';
            if (blank && (phrase.empty() || phrase.back() == ' ')) continue;
            phrase.push_back(blank ? ' ' : c);
        }
        while (!phrase.empty() && phrase.back() == ' ') phrase.pop_back();
        if (!phrase.empty() && seen.insert(std::string(phrase.begin(), phrase.end())).second)
            phrases.push_back(std::move(phrase));
    }
    return phrases;
}

std::vector<std::vector<LessonLine>> read_passages(std::string_view utf8) {
    std::vector<std::vector<LessonLine>> passages(1);
    size_t at = 0;
    while (at < utf8.size()) {
        size_t end = utf8.find('\n', at);
        if (end == std::string_view::npos) end = utf8.size();
        const std::string_view line = utf8.substr(at, end - at);
        at = end + 1;
        std::vector<LessonLine> read = read_phrases(line);
        if (read.empty() && line.find_first_not_of(" \t\r") == std::string_view::npos) {
            if (!passages.back().empty()) passages.emplace_back();
            continue;
        }
        for (LessonLine& l : read) passages.back().push_back(std::move(l));
    }
    if (passages.back().empty()) passages.pop_back();
    return passages;
}
