/*
 * Keeps unwanted words out of a course by matching them against patterns in the Thai code. The
 * built-in text and a user's file pass through the same add_stop_words, so both follow the same
 * rules, and is_stopped then tries the patterns until one matches. A star counts only at the start
 * or end of a pattern, where it leaves that side open.
 */
#include "tools/lesson/stop_list.h"

#include "tools/lesson/word_list.h"

#include <algorithm>
#include <cctype>

namespace {

// Slurs, swearing and sexual words: whole words, or with '*' whatever they are part of.
// Harmless words caught by a pattern (สัสดี, cockpit) are a small loss to a course.
const char builtin[] = "*ควย*\n*เหี้ย*\n*เย็ด*\n*สัส*\n*กะหรี่*\n*เงี่ยน*\n*ชิบหาย*\n"
                       "*ฉิบหาย*\n*ระยำ*\n*จัญไร*\n*ส้นตีน*\n*แม่ง*\n*พ่อง*\n*ชาติหมา*\n"
                       "*สัตว์นรก*\n*อีดอก*\n*อีตัว*\n*ร่าน*\n*แตด*\n*จิ๋ม*\n*จู๋*\nไอ้*\n"
                       "หี\nหำ\nกู\nมึง\nตีน\nถ่อย\nอัปรีย์\nเสือก\nขี้ข้า\nโคตรพ่อ\n"
                       "*fuck*\n*shit*\n*cunt*\n*bitch*\n*nigg*\n*fagg*\nfag\nfags\n*whore*\n"
                       "*slut*\ndick\ndicks\ncock*\n*pussy*\n*pussies*\n*bastard*\n*asshole*\n"
                       "arse\narses\n*wank*\n*twat*\npiss*\n*damn*\ncrap\ncraps\ncrappy\n"
                       "rape\nraped\nrapes\nraping\nrapist*\nretard*\nspic\nspics\nkike*\n"
                       "chink*\ndyke*\ntit\ntits\ntitty\ntitties\nboob*\n*porn*\nsexy\n"
                       "jizz*\ncum\n*dildo*\nhooker*\nprick\npricks\nhorny\nnazi*\ngook*\n"
                       "wetback*\nnegro*\ncoon\ncoons\nhomo\nhomos\ntranny*\nqueer*\n";

// Only ASCII letters are folded; codes from 0x80 up are Thai and have no case.
uint8_t fold(uint8_t c) {
    return c < 0x80 ? static_cast<uint8_t>(std::tolower(c)) : c;
}

// Both sides must hold at least n bytes; is_stopped makes sure of it by its length test.
bool same(const uint8_t* a, const uint8_t* b, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

} // namespace

StopList builtin_stop_list() {
    StopList list;
    add_stop_words(list, builtin);
    return list;
}

void add_stop_words(StopList& list, std::string_view utf8) {
    // A pattern of stars alone has an empty core that would match every word, so it is dropped. An
    // empty one is dropped as well, which is_stopped relies on when it takes the first and last
    // byte.
    for (LessonLine& p : read_words(utf8))
        if (std::any_of(p.begin(), p.end(), [](uint8_t c) { return c != '*'; }))
            list.patterns.push_back(std::move(p));
}

bool is_stopped(const StopList& list, const LessonLine& word) {
    for (const LessonLine& p : list.patterns) {
        const bool open_start = p.front() == '*';
        const bool open_end = p.back() == '*';
        const size_t from = open_start ? 1 : 0;
        // Leaves the core without its outer stars: "*damn*" has 6 bytes, from is 1 and to is 5, so
        // n is 4.
        const size_t to = p.size() - (open_end && p.size() > from ? 1 : 0);
        const uint8_t* core = p.data() + from;
        const size_t n = to - from;
        // Besides saving work, this keeps the subtraction for an open start from wrapping below
        // zero.
        if (n > word.size()) continue;
        if (open_start && open_end) {
            for (size_t at = 0; at + n <= word.size(); ++at)
                if (same(word.data() + at, core, n)) return true;
        } else if (open_start) {
            if (same(word.data() + word.size() - n, core, n)) return true;
        } else if (open_end) {
            if (same(word.data(), core, n)) return true;
        } else if (n == word.size() && same(word.data(), core, n)) {
            return true;
        }
    }
    return false;
}
