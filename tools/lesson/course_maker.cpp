#include "tools/lesson/course_maker.h"

#include "takorin/drill/drill.h"
#include "takorin/thai/line.h"
#include "takorin/thai/thai_code.h"
#include "tools/lesson/lesson_fit.h"
#include "tools/lesson/thai_order.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <set>
#include <string>

using namespace takorin;

namespace {

constexpr size_t most_drill_lines = 8;
constexpr size_t long_word = 8; // codes; longer words come after the short ones
// A drill of the new character with those taught before has at least this many pieces when
// the lists have them, short words where its syllables are no words.
constexpr size_t few_syllables = 4;
constexpr size_t short_word = 6;
constexpr size_t review_row = 7; // keys in a row of a review's drill, at most

using Chars = std::bitset<256>;

bool is_consonant(uint8_t c) {
    return thai_consonant(c);
}
bool is_leading_vowel(uint8_t c) {
    return thai_leading_vowel(c);
}
bool needs_consonant_before(uint8_t c) {
    return thai_after_consonant(c);
}
bool has_low_tail(uint8_t c) {
    return thai_low_tail(c);
}

// A spelling in the Thai code.
LessonLine code_of(const char* utf8) {
    const Lesson l = encode_text(utf8);
    return l.lines.empty() ? LessonLine{} : l.lines[0];
}

constexpr uint8_t mai_muan = 0xD3;     // ใ
constexpr uint8_t paiyannoi = 0xD6;    // ฯ
constexpr uint8_t mai_han_akat = 0xDD; // ◌ั

// ใ is written in twenty words only (the ไม้ม้วน words every pupil learns by heart); any
// other syllable with it is a misspelling of ไ. The short ones first: a drill takes the first
// it can type.
const std::vector<LessonLine>& mai_muan_words() {
    static const std::vector<LessonLine> words = [] {
        std::vector<LessonLine> v;
        for (const char* w : {"ใน", "ใจ", "ใด", "ใบ",  "ใย",  "ใส",  "ใช้",  "ใต้",  "ใบ้",  "ให้",
                              "ใส่", "ใช่", "ใฝ่", "ใคร", "ใหม่", "ใหญ่", "ใหล", "ใคร่", "ใกล้", "ใภ้"})
            v.push_back(code_of(w));
        return v;
    }();
    return words;
}

// ◌ั ◌ึ ◌ื close a syllable: กัน, ดึง, มืด, never กั or กื alone.
bool needs_final(uint8_t c) {
    return c == mai_han_akat || c == 0xDB || c == 0xDC;
}

// The Thai digits in their order: ๑ ... ๙, then ๐.
int digit_rank(uint8_t c) {
    if (c >= 0x91 && c <= 0x99) return c - 0x91;
    return c == 0x90 ? 9 : -1;
}

// Sets of lines keyed by their bytes as a string: GCC 12 warns falsely (-Wstringop-overread)
// on the three-way comparison of vectors of bytes.
std::string key_of(const LessonLine& l) {
    return std::string(l.begin(), l.end());
}

Chars chars_of(const LessonLine& w) {
    Chars s;
    for (const uint8_t c : w) s.set(c);
    return s;
}

// Repeatable order without a random source: FNV-1a of the word, seeded by the lesson.
uint32_t mix(const LessonLine& w, uint32_t seed) {
    uint32_t h = 2166136261u ^ (seed * 16777619u);
    for (const uint8_t c : w) h = (h ^ c) * 16777619u;
    return h;
}

// Storage for the shared packer: as many pieces as a list of lines or tokens may hold.
struct TextStore {
    explicit TextStore(const std::vector<LessonLine>& from) {
        size_t bytes = 0;
        for (const LessonLine& l : from) bytes += l.size();
        bytes_.resize(std::max<size_t>(bytes, 1));
        start_.resize(from.size() + 1);
        text_list_init(list, bytes_.data(), static_cast<int>(bytes_.size()), start_.data(),
                       static_cast<int>(from.size()));
        for (const LessonLine& l : from) text_list_add(list, l.data(), static_cast<int>(l.size()));
    }
    std::vector<LessonLine> lines() const {
        std::vector<LessonLine> out;
        for (int i = 0; i < list.count; ++i) {
            const uint8_t* text = text_list_at(list, i);
            out.emplace_back(text, text + text_list_length(list, i));
        }
        return out;
    }
    std::vector<uint8_t> bytes_;
    std::vector<int> start_;
    TextList list;
};

bool sound_check(const uint8_t* text, int length, void*) {
    return line_is_sound(LessonLine(text, text + length));
}

// Packed lines never hold more bytes than their tokens and the spaces between them, nor
// more lines than tokens.
std::vector<LessonLine> packed(const std::vector<LessonLine>& tokens, bool evenly) {
    const TextStore in(tokens);
    std::vector<LessonLine> room = tokens;
    for (LessonLine& l : room) l.push_back(' ');
    TextStore out(room);
    text_list_clear(out.list);
    if (evenly)
        pack_tokens_evenly(in.list, sound_check, nullptr, out.list);
    else
        pack_tokens(in.list, 0, in.list.count, sound_check, nullptr, &out.list);
    return out.lines();
}

std::vector<LessonLine> pack(const std::vector<LessonLine>& tokens) {
    return packed(tokens, false);
}

std::vector<LessonLine> pack_evenly(const std::vector<LessonLine>& tokens) {
    return packed(tokens, true);
}

// One of the drill's repeated patterns of the units.
std::vector<LessonLine> pattern_tokens(const std::vector<LessonLine>& units, DrillPattern pattern) {
    const TextStore unit_list(units);
    // Room for the largest pattern: each unit three times, or the row three times.
    size_t bytes = 0;
    for (const LessonLine& u : units) bytes += u.size();
    const std::vector<LessonLine> space(3 * units.size() + 3, LessonLine(3 * bytes + 6));
    TextStore tokens(space);
    text_list_clear(tokens.list);
    drill_pattern(unit_list.list, pattern, tokens.list);
    return tokens.lines();
}

struct Word {
    LessonLine text;
    Chars chars;
    size_t rank; // which list it came from
};

struct Phrase {
    LessonLine text;
    Chars chars;
};

class Maker {
  public:
    explicit Maker(const CourseInput& in) : in_(in), thai_(in.layout != CourseLayout::english) {
        taught_.set(' ');
        collect_words();
        collect_phrases();
    }

    std::vector<MadeLesson> run() {
        std::vector<MadeLesson> course;
        // What each lesson since the last review brought in.
        std::vector<std::vector<uint8_t>> block;
        for (size_t n = 0; n < in_.order.steps.size(); ++n) {
            MadeLesson lesson;
            lesson.new_keys = in_.order.steps[n];
            for (const char key : lesson.new_keys) {
                const uint8_t c = key_char(in_.layout, static_cast<uint8_t>(key));
                if (taught_.test(c)) continue;
                taught_.set(c);
                order_.push_back(c);
                lesson.new_chars.push_back(c);
            }
            if (!lesson.new_chars.empty()) block.push_back(lesson.new_chars);
            const bool review = lesson.new_chars.empty();
            // The last lessons of a course with phrases are mostly running text: a short
            // drill, then phrases (a short course keeps its drills).
            const size_t lessons = in_.order.steps.size();
            const bool text = (!phrases_.empty() || !passages_.empty()) &&
                              lessons >= 2 * text_lessons && n + text_lessons >= lessons;
            const size_t want = static_cast<size_t>(std::max(in_.lines, 1));
            // A review of running text takes a little more room for its drill: it goes over
            // the keys of several lessons.
            const size_t most_drill = !text    ? most_drill_lines
                                      : review ? std::max<size_t>(want * 3 / 10, 1)
                                               : std::max<size_t>(want / 6, 1);
            std::vector<uint8_t> focus;
            std::vector<LessonLine> drill;
            if (review) {
                drill = review_drill(block, std::min(most_drill, want / 2 + (want == 1)), focus);
            } else {
                focus = lesson.new_chars;
                drill = new_key_drill(focus);
            }
            // A Thai lesson of punctuation alone would start in English: a line of the keys
            // of the lesson before warms up first, in Thai.
            const bool ascii_only = std::none_of(lesson.new_chars.begin(), lesson.new_chars.end(),
                                                 [](uint8_t c) { return c >= 0x80; });
            if (thai_ && !review && ascii_only && !drill.empty() && !course.empty()) {
                const std::vector<LessonLine> warm =
                    pack(review_tokens(course.back().new_chars, true));
                if (!warm.empty() && warm[0][0] >= 0x80) drill.insert(drill.begin(), warm[0]);
            }
            if (drill.size() > most_drill) drill.resize(most_drill);
            if (drill.size() > want / 2 + (want == 1)) drill.resize(want / 2 + (want == 1));
            const size_t after_drill = want - drill.size();
            const auto seed = static_cast<uint32_t>(n);
            lesson_phrases_.clear();
            // Running text: the passages that fit in the room but two lines, so that they
            // make at least half the lesson; a phrase for each new character they do not
            // hold, then more phrases.
            const size_t text_room = text ? after_drill - after_drill / 5 : want / 4;
            std::vector<LessonLine> phrases;
            if (text) {
                const std::vector<LessonLine> passage =
                    passage_lines(text_room - std::min<size_t>(text_room, 2));
                std::vector<uint8_t> missing;
                for (const uint8_t c : focus)
                    if (std::none_of(passage.begin(), passage.end(), [&](const LessonLine& l) {
                            return std::count(l.begin(), l.end(), c) > 0;
                        }))
                        missing.push_back(c);
                phrases = phrase_lines(missing, text_room - passage.size(), seed, true, review);
                phrases.insert(phrases.end(), passage.begin(), passage.end());
                for (LessonLine& l :
                     phrase_lines(focus, text_room - phrases.size(), seed, false, review))
                    phrases.push_back(std::move(l));
            } else {
                phrases = phrase_lines(focus, text_room, seed, false, review);
            }
            lesson.lines = drill;
            for (LessonLine& l : word_lines(focus, after_drill - phrases.size(), seed))
                lesson.lines.push_back(std::move(l));
            lesson.lines.insert(lesson.lines.end(), phrases.begin(), phrases.end());
            start_in_its_language(lesson.lines, lesson.new_chars);
            course.push_back(std::move(lesson));
        }
        return course;
    }

  private:
    // A phrase stands in a lesson when it is a sound line, no word of it is stopped and it
    // is no line of a passage (which comes in its passage).
    void collect_phrases() {
        std::set<std::string> in_passages;
        for (const std::vector<LessonLine>& passage : in_.passages)
            for (const LessonLine& l : passage) in_passages.insert(key_of(l));
        for (const LessonLine& p : in_.phrases) {
            if (!line_is_sound(p) || in_passages.count(key_of(p))) continue;
            // A Thai course's phrase is Thai (a sum in Thai digits is too).
            if (thai_ && std::none_of(p.begin(), p.end(), [](uint8_t c) { return c >= 0x80; }))
                continue;
            bool stopped = is_stopped(in_.stop, p);
            LessonLine word;
            for (size_t i = 0; i <= p.size() && !stopped; ++i) {
                if (i < p.size() && p[i] != ' ') {
                    word.push_back(p[i]);
                    continue;
                }
                stopped = is_stopped(in_.stop, word);
                word.clear();
            }
            if (!stopped) phrases_.push_back({p, chars_of(p)});
        }
        // A passage keeps its sound lines, in their order.
        for (const std::vector<LessonLine>& passage : in_.passages) {
            std::vector<LessonLine> lines;
            for (const LessonLine& l : passage)
                if (line_is_sound(l) && !is_stopped(in_.stop, l)) lines.push_back(l);
            if (!lines.empty()) passages_.push_back(std::move(lines));
        }
        passage_used_.assign(passages_.size(), false);
    }

    void collect_words() {
        std::set<std::string> seen;
        for (size_t r = 0; r < in_.word_lists.size(); ++r) {
            for (const LessonLine& w : in_.word_lists[r]) {
                if (w.empty() || !seen.insert(key_of(w)).second) continue;
                if (is_stopped(in_.stop, w)) continue;
                if (thai_ && std::none_of(w.begin(), w.end(), is_consonant)) continue;
                if (!in_typing_order(w)) continue;
                std::vector<Finding> findings;
                check_lines({w}, findings);
                if (!findings.empty()) continue;
                words_.push_back({w, chars_of(w), r});
                word_set_.insert(key_of(w));
            }
        }
    }

    // A drill's piece of text: one word, sound on its own, and no word of the stop list. In
    // Thai, ใ stands only in its twenty words and ฯ never begins a piece (it follows a word).
    bool token_is_sound(const LessonLine& token) const {
        if (token.empty() || std::find(token.begin(), token.end(), ' ') != token.end() ||
            is_stopped(in_.stop, token) || !line_is_sound(token))
            return false;
        if (!thai_) return true;
        if (token[0] == paiyannoi) return false;
        for (size_t i = 0; i < token.size(); ++i) {
            if (token[i] != mai_muan) continue;
            const bool begins_word = std::any_of(
                mai_muan_words().begin(), mai_muan_words().end(), [&](const LessonLine& w) {
                    return token.size() - i >= w.size() &&
                           std::equal(w.begin(), w.end(), token.begin() + static_cast<long>(i));
                });
            if (!begins_word) return false;
        }
        return true;
    }

    bool typable(const LessonLine& w) const { return (chars_of(w) & ~taught_).none(); }

    // The first word of the lists of a consonant, c and a final consonant (กัน, ดึง), whose
    // keys are taught: the drill of a vowel that closes a syllable.
    LessonLine closed_syllable(uint8_t c) const {
        for (const Word& w : words_)
            if (w.text.size() == 3 && is_consonant(w.text[0]) && w.text[1] == c &&
                is_consonant(w.text[2]) && typable(w.text) && token_is_sound(w.text))
                return w.text;
        return {};
    }

    // The first word of the lists that begins with c, whose keys are taught and that may
    // follow itself (ฤดูฤดู): the drill of a letter that cannot follow itself, as ฤ, which
    // a Thai keyboard takes after a consonant or a vowel but not twice in a row.
    LessonLine word_beginning_with(uint8_t c) const {
        for (const Word& w : words_)
            if (w.text.size() > 1 && w.text[0] == c && typable(w.text) && token_is_sound(w.text) &&
                accepted_after(w.text.back(), c))
                return w.text;
        return {};
    }

    // The tokens of a drill pattern that may stand in a lesson (a repeated unit can make a
    // word of the stop list).
    std::vector<LessonLine> sound_tokens(const std::vector<LessonLine>& tokens) const {
        std::vector<LessonLine> out;
        for (const LessonLine& t : tokens)
            if (token_is_sound(t)) out.push_back(t);
        return out;
    }

    // The character drilled on the first consonant taught that has no tail below and with
    // which it makes no word of the stop list.
    // In Thai, ฯ has none (its words bring it in), ใ is drilled in the first of its words the
    // keys give, ◌ั ◌ึ ◌ื in a closed syllable and ฤ in a word it begins.
    LessonLine anchored_unit(uint8_t c) const {
        if (thai_ && c == paiyannoi) return {};
        if (thai_ && c == mai_muan) {
            for (const LessonLine& w : mai_muan_words())
                if (typable(w) && token_is_sound(w)) return w;
            return {};
        }
        if (thai_ && needs_final(c)) return closed_syllable(c);
        LessonLine u = unit(c, -1);
        if (thai_ && u.size() == 1 && !accepted_after(c, c)) return word_beginning_with(c);
        if (token_is_sound(u)) return u;
        for (const uint8_t b : order_) {
            if (!is_consonant(b) || has_low_tail(b)) continue;
            u = unit(c, b);
            if (token_is_sound(u)) return u;
        }
        return {};
    }

    // The smallest piece of text that shows the character as it is typed: a mark or a
    // following vowel after a consonant, a leading vowel before one, anything else alone.
    LessonLine unit(uint8_t c, int base) const {
        uint8_t text[2];
        const int n = drill_unit(c, base, thai_, text);
        return LessonLine(text, text + n);
    }

    std::vector<LessonLine> sound_units(const std::vector<uint8_t>& chars) const {
        std::vector<LessonLine> units;
        for (const uint8_t c : chars) {
            if (c == ' ') continue;
            LessonLine u = anchored_unit(c);
            if (!u.empty()) units.push_back(std::move(u));
        }
        // The digits in their order, whatever keys give them.
        std::stable_sort(units.begin(), units.end(), [](const LessonLine& a, const LessonLine& b) {
            const int x = a.size() == 1 ? digit_rank(a[0]) : -1;
            const int y = b.size() == 1 ? digit_rank(b[0]) : -1;
            return x >= 0 && y >= 0 && x < y;
        });
        return units;
    }

    // As the delivered lessons begin: each new key three times, backwards, twice, all of
    // them in a row, in pairs, then with what was taught before.
    std::vector<LessonLine> new_key_drill(const std::vector<uint8_t>& chars) const {
        const std::vector<LessonLine> units = sound_units(chars);
        std::vector<std::vector<LessonLine>> patterns;
        if (!units.empty())
            for (int p = 0; p < drill_pattern_count; ++p)
                patterns.push_back(pattern_tokens(units, static_cast<DrillPattern>(p)));
        std::vector<LessonLine> with;
        for (const uint8_t c : chars)
            for (LessonLine& t : with_taught(c))
                if (std::find(with.begin(), with.end(), t) == with.end())
                    with.push_back(std::move(t));
        if (!with.empty()) patterns.push_back(with);
        std::vector<LessonLine> lines;
        for (const auto& p : patterns)
            for (LessonLine& l : pack_evenly(sound_tokens(p)))
                if (std::find(lines.begin(), lines.end(), l) == lines.end())
                    lines.push_back(std::move(l));
        return lines;
    }

    // A lesson's keys for a review: each twice (กก ขข), or in rows of a few, each row twice
    // (กขคง กขคง), which takes less room.
    std::vector<LessonLine> review_tokens(const std::vector<uint8_t>& chars, bool rows) const {
        const std::vector<LessonLine> units = sound_units(chars);
        if (!rows) return sound_tokens(pattern_tokens(units, DrillPattern::each_twice));
        std::vector<LessonLine> out;
        // Rows of even length: ten digits make two rows of five.
        const size_t rows_of = (units.size() + review_row - 1) / review_row;
        const size_t per_row = rows_of == 0 ? 1 : (units.size() + rows_of - 1) / rows_of;
        for (size_t i = 0; i < units.size(); i += per_row) {
            LessonLine row;
            for (size_t k = i; k < std::min(units.size(), i + per_row); ++k)
                row.insert(row.end(), units[k].begin(), units[k].end());
            if (!token_is_sound(row)) continue;
            out.push_back(row);
            out.push_back(row);
        }
        return out;
    }

    // A review begins with the keys of the lessons since the last one: the latest lessons as
    // far as its room goes (at least the last), in their order, each key twice or, when
    // that leaves out a lesson the rows would hold, in rows. The lessons it has no room for
    // are left to the next review. Sets what it drills in chars.
    std::vector<LessonLine> review_drill(std::vector<std::vector<uint8_t>>& block, size_t room,
                                         std::vector<uint8_t>& chars) const {
        auto fit = [&](bool rows, size_t& from) {
            std::vector<LessonLine> tokens, lines;
            for (from = block.size(); from > 0; --from) {
                std::vector<LessonLine> more = review_tokens(block[from - 1], rows);
                more.insert(more.end(), tokens.begin(), tokens.end());
                std::vector<LessonLine> packed_more = pack_evenly(more);
                if (from < block.size() && packed_more.size() > room) break;
                tokens = std::move(more);
                lines = std::move(packed_more);
            }
            return lines;
        };
        size_t from = 0, from_rows = 0;
        std::vector<LessonLine> lines = fit(false, from);
        if (from > 0) {
            std::vector<LessonLine> in_rows = fit(true, from_rows);
            if (from_rows < from) {
                lines = std::move(in_rows);
                from = from_rows;
            }
        }
        for (size_t k = from; k < block.size(); ++k)
            chars.insert(chars.end(), block[k].begin(), block[k].end());
        block.resize(from);
        return lines;
    }

    // Whether a consonant with the vowel alone is a Thai syllable (กา, กิ, เก, กะ, กำ): ◌ั and
    // ◌็ need a final consonant, ◌ึ and ◌ื one too, and a tone mark or ◌์ on a bare consonant
    // is no spelling.
    static bool open_syllable(uint8_t v) {
        return is_leading_vowel(v) || v == 0xCC || v == 0xCE || v == 0xCF || v == 0xD7 ||
               v == 0xD8 || v == 0xD9 || v == 0xDA;
    }

    // The new character with each one taught before it: a vowel on every consonant, a
    // consonant with every vowel (or, before any, with the other consonants), where the two
    // make a syllable. In Thai only the syllables that are words of the lists stand (กา ตา
    // มี, not เข ไม ฆี); where they are few, short words of the lists that hold the
    // character come after them (คุณ, ระฆัง, หญิง).
    std::vector<LessonLine> with_taught(uint8_t c) const {
        std::vector<LessonLine> out;
        auto add = [&](LessonLine t) {
            if (thai_ && !word_set_.count(key_of(t))) return;
            if (token_is_sound(t) && std::find(out.begin(), out.end(), t) == out.end())
                out.push_back(std::move(t));
        };
        const bool vowel = thai_ && c >= 0x80 && (is_leading_vowel(c) || needs_consonant_before(c));
        const bool base = !thai_ || is_consonant(c);
        if (!vowel && !base) return out;
        bool any_vowel = false;
        for (const uint8_t t : order_) {
            if (t == c || t == ' ') continue;
            if (vowel && is_consonant(t) && open_syllable(c)) add(unit(c, t));
            if (base && thai_ && (is_leading_vowel(t) || needs_consonant_before(t)) &&
                open_syllable(t)) {
                add(unit(t, c));
                any_vowel = true;
            }
        }
        if (base && !any_vowel) {
            for (const uint8_t t : order_) {
                if (t == c || t == ' ' || (thai_ && !is_consonant(t))) continue;
                add({c, t});
                if (!thai_) add({t, c});
            }
        }
        if (thai_ && c == mai_muan)
            for (const LessonLine& w : mai_muan_words())
                if (typable(w)) add(w);
        for (size_t i = 0; thai_ && out.size() < few_syllables && i < words_.size(); ++i) {
            const LessonLine& w = words_[i].text;
            if (w.size() <= short_word && words_[i].chars.test(c) && typable(w)) add(w);
        }
        if (out.size() > 8) out.resize(8);
        return out;
    }

    // Real words that hold the characters in focus, taking each character in turn; then
    // words of what was taught before; the lesson's words again when they run short.
    std::vector<LessonLine> word_lines(const std::vector<uint8_t>& focus, size_t wanted,
                                       uint32_t seed) {
        if (wanted == 0) return {};
        std::vector<const Word*> usable;
        for (const Word& w : words_)
            if ((w.chars & ~taught_).none()) usable.push_back(&w);
        auto sort = [&](std::vector<const Word*>& v) {
            std::vector<std::pair<std::array<uint32_t, 4>, const Word*>> keyed;
            for (const Word* w : v)
                keyed.push_back(
                    {{static_cast<uint32_t>(w->rank),
                      static_cast<uint32_t>(used_.count(key_of(w->text))),
                      static_cast<uint32_t>(w->text.size() > long_word), mix(w->text, seed)},
                     w});
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (size_t i = 0; i < v.size(); ++i) v[i] = keyed[i].second;
        };
        Chars focus_set;
        for (const uint8_t c : focus) focus_set.set(c);
        std::vector<std::vector<const Word*>> by_char;
        for (const uint8_t c : focus) {
            std::vector<const Word*> v;
            for (const Word* w : usable)
                if (w->chars.test(c)) v.push_back(w);
            sort(v);
            by_char.push_back(std::move(v));
        }
        std::vector<const Word*> review;
        for (const Word* w : usable)
            if ((w->chars & focus_set).none()) review.push_back(w);
        sort(review);

        std::vector<LessonLine> chosen;
        std::set<std::string> in_lesson;
        auto take = [&](const Word* w) {
            if (!in_lesson.insert(key_of(w->text)).second) return false;
            chosen.push_back(w->text);
            return true;
        };
        // Enough words for the lines: a line holds a handful, so a bound keeps packing cheap.
        auto enough = [&] { return pack(chosen).size() > wanted; };
        std::vector<size_t> next(by_char.size(), 0);
        for (bool more = true; more && !enough();) {
            more = false;
            for (size_t k = 0; k < by_char.size(); ++k) {
                while (next[k] < by_char[k].size() && !take(by_char[k][next[k]++])) {}
                more = more || next[k] < by_char[k].size();
            }
        }
        for (size_t i = 0; i < review.size() && !enough(); ++i) take(review[i]);
        // A small set of keys has few words: they come round again, several times at most
        // (the first lesson's four keys make eight words).
        for (size_t i = 0, n = chosen.size(); n > 0 && i < 8 * n && !enough(); ++i)
            chosen.push_back(chosen[i % n]);

        std::vector<LessonLine> lines = pack(chosen);
        if (lines.size() > wanted) lines.resize(wanted);
        for (const LessonLine& l : lines) {
            size_t from = 0;
            for (size_t i = 0; i <= l.size(); ++i)
                if (i == l.size() || l[i] == ' ') {
                    used_.insert(std::string(l.begin() + static_cast<long>(from),
                                             l.begin() + static_cast<long>(i)));
                    from = i + 1;
                }
        }
        return lines;
    }

    // The passages of running text not typed yet whose keys are taught, in order, as many
    // as the lines allow.
    std::vector<LessonLine> passage_lines(size_t wanted) {
        std::vector<LessonLine> lines;
        for (size_t i = 0; i < passages_.size(); ++i) {
            const std::vector<LessonLine>& p = passages_[i];
            if (passage_used_[i] || lines.size() + p.size() > wanted) continue;
            const bool typable = std::all_of(p.begin(), p.end(), [&](const LessonLine& l) {
                return (chars_of(l) & ~taught_).none();
            });
            if (!typable) continue;
            lines.insert(lines.end(), p.begin(), p.end());
            passage_used_[i] = true;
        }
        return lines;
    }

    // Phrases and sentences of the keys taught so far, for the lesson's end, one a line (two
    // phrases side by side read as one sentence, which they are not): each character in
    // focus in turn takes a phrase that holds it, then come the others. A phrase of an
    // earlier lesson comes again only in a review. With one_round, only the one phrase for
    // each character in focus.
    std::vector<LessonLine> phrase_lines(const std::vector<uint8_t>& focus, size_t wanted,
                                         uint32_t seed, bool one_round, bool review) {
        if (wanted == 0) return {};
        std::vector<std::pair<std::array<uint32_t, 2>, const Phrase*>> keyed;
        for (const Phrase& p : phrases_)
            if ((p.chars & ~taught_).none() && !lesson_phrases_.count(key_of(p.text)) &&
                (review || !used_phrases_.count(key_of(p.text))))
                keyed.push_back({{static_cast<uint32_t>(used_phrases_.count(key_of(p.text))),
                                  mix(p.text, seed)},
                                 &p});
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<LessonLine> chosen;
        std::set<const Phrase*> taken;
        // Takes the phrase unless the lines would then be too many; false when they would.
        auto take = [&](const Phrase* p) {
            if (!taken.insert(p).second) return true;
            if (chosen.size() >= wanted) return false;
            chosen.push_back(p->text);
            return true;
        };
        std::vector<size_t> next(focus.size(), 0);
        bool room = true;
        for (bool more = true; more && room;) {
            more = false;
            for (size_t k = 0; k < focus.size() && room; ++k) {
                while (next[k] < keyed.size() && !keyed[next[k]].second->chars.test(focus[k]))
                    ++next[k];
                if (next[k] == keyed.size()) continue;
                const Phrase* p = keyed[next[k]++].second;
                if (taken.count(p)) {
                    more = true;
                    continue;
                }
                room = take(p);
                more = !one_round;
            }
        }
        for (size_t i = 0; i < keyed.size() && room && !one_round; ++i)
            room = take(keyed[i].second);
        for (const LessonLine& p : chosen) {
            used_phrases_.insert(key_of(p));
            lesson_phrases_.insert(key_of(p));
        }
        return chosen;
    }

    // The first byte of a lesson sets the keyboard language: a Thai lesson opens with a line
    // that begins with a Thai character, one that holds a new character where there is one.
    void start_in_its_language(std::vector<LessonLine>& lines,
                               const std::vector<uint8_t>& fresh) const {
        auto thai_start = [](const LessonLine& l) { return !l.empty() && l[0] >= 0x80; };
        if (lines.empty() || thai_start(lines[0]) == thai_) return;
        auto holds_fresh = [&](const LessonLine& l) {
            return std::any_of(l.begin(), l.end(), [&](uint8_t c) {
                return std::find(fresh.begin(), fresh.end(), c) != fresh.end();
            });
        };
        auto it = std::find_if(lines.begin(), lines.end(), [&](const LessonLine& l) {
            return thai_start(l) == thai_ && holds_fresh(l);
        });
        if (it == lines.end())
            it = std::find_if(lines.begin(), lines.end(),
                              [&](const LessonLine& l) { return thai_start(l) == thai_; });
        if (it != lines.end()) std::rotate(lines.begin(), it, it + 1);
    }

    const CourseInput& in_;
    const bool thai_;
    Chars taught_;
    std::vector<uint8_t> order_; // what has been taught, in the order it was
    std::vector<Word> words_;
    std::set<std::string> word_set_;
    std::set<std::string> used_; // words of the lessons made so far
    std::vector<Phrase> phrases_;
    std::vector<std::vector<LessonLine>> passages_;
    std::vector<bool> passage_used_;
    std::set<std::string> used_phrases_;   // phrases of the lessons made so far
    std::set<std::string> lesson_phrases_; // those of the lesson being made
};

} // namespace

bool line_is_sound(const LessonLine& line) {
    return in_typing_order(line) && made_line_sound(line);
}

std::vector<MadeLesson> make_course(const CourseInput& in) {
    return Maker(in).run();
}
