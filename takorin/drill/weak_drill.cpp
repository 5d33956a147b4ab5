/*
 * Builds a lesson around the characters that most need practice and puts it in place of the lesson
 * in force. drill_open has to come first, because make_drill and load_drill return false without
 * the store; drill_chars then gives the characters, make_drill fills the lines with repeated
 * groups followed by words, and load_drill copies those lines into the lesson's pattern. The lists
 * in weak_drill all lie in the one store, which drill_close frees. The layout in force decides
 * which characters, lesson files and word table are used, so it should stay the same from one step
 * to the next.
 */
#include "takorin/drill/weak_drill.h"

#include "platform/files.h"
#include "platform/heap.h"
#include "takorin/catalogue/catalogue.h"
#include "takorin/drill/common_words.h"
#include "takorin/drill/drill.h"
#include "takorin/record/journal.h"
#include "takorin/thai/font.h"
#include "takorin/thai/glyph.h"
#include "takorin/thai/lesson.h"
#include "takorin/thai/line.h"
#include "takorin/thai/thai_code.h"

#include <cstring>

namespace takorin {

DrillState weak_drill;

namespace {

// This bounds the total, not the share of one character: with 3 characters no further lesson file
// is opened once 120 words are in, though the file being read is finished.
constexpr int words_per_key = 40; // words gathered for each character drilled

void lists_init() {
    DrillState& d = weak_drill;
    DrillStore& s = *d.store;
    const struct {
        TextList& list;
        DrillStore::Part& part;
    } lists[] = {{d.lines, s.lines},   {d.words, s.words}, {d.chosen, s.chosen},
                 {d.tokens, s.tokens}, {d.units, s.units}, {d.part, s.part}};
    // The limit of 256 pieces means that each part's start needs room for 257 entries.
    // Initialising also empties the lists, which is how make_drill begins afresh.
    for (const auto& l : lists)
        text_list_init(l.list, l.part.bytes, sizeof l.part.bytes, l.part.start, 256);
}

bool sound(const uint8_t* text, int length, void*) {
    return sound_line(text, length);
}

bool in_language(uint8_t c) {
    if (layout.ThaiKey) return c >= 0x80 && c != word_gap;
    return c > 0x20 && c < 0x7F && c != grave;
}

bool holds(const uint8_t* text, int length, uint8_t c) {
    return std::memchr(text, c, static_cast<size_t>(length)) != nullptr;
}

// The everyday words of one lesson file that hold a drilled character, in the order they
// come: its drill groups ("asdf", "ดาดาดา", "ดา") and its rare words are no words to give.
void gather_words(const char* name, const uint8_t* chars, int count, uint8_t* buffer) {
    DrillState& d = weak_drill;
    DOSFILE* f = dos_fopen(name, "rb");
    if (!f) return;
    const size_t size = dos_fread(buffer, 1, lesson_size_limit - 1, f);
    dos_fclose(f);
    size_t from = 0;
    // The loop runs one step past the last byte so that a word ending with the file is closed too;
    // i == size is tested first, which keeps buffer[size] from being read.
    for (size_t i = 0; i <= size; ++i) {
        const bool gap = i == size || buffer[i] == ' ' || buffer[i] == 0x0D || buffer[i] == 0x0A ||
                         buffer[i] == end_of_lesson;
        if (!gap) continue;
        const uint8_t* word = buffer + from;
        const int length = static_cast<int>(i - from);
        from = i + 1;
        if (length < 1 || !common_word(layout.ThaiKey != 0, word, length)) continue;
        bool wanted = false;
        for (int k = 0; k < count && !wanted; ++k) wanted = holds(word, length, chars[k]);
        if (!wanted || text_list_has(d.words, word, length)) continue;
        if (sound_line(word, length)) text_list_add(d.words, word, length);
    }
}

// Then the everyday words of the language's list that hold a drilled character, in an order
// of their own (a hash of the word) rather than the list's alphabetical one, so that the
// words of one letter do not come all together.
void gather_common_words(const uint8_t* chars, int count) {
    DrillState& d = weak_drill;
    const bool thai = layout.ThaiKey != 0;
    const char* const* table = thai ? common_thai_words : common_english_words;
    const int n = thai ? common_thai_words_count : common_english_words_count;
    // Each round takes the words whose hash leaves that remainder by 8, so the table is spread
    // over eight passes with no storage for a shuffled order. The order is the same at every run.
    for (int round = 0; round < 8 && d.words.count < words_per_key * count; ++round)
        for (int i = 0; i < n && d.words.count < words_per_key * count; ++i) {
            const auto* word = reinterpret_cast<const uint8_t*>(table[i]);
            const int length = static_cast<int>(std::strlen(table[i]));
            uint32_t hash = 2166136261u;
            for (int k = 0; k < length; ++k) hash = (hash ^ word[k]) * 16777619u;
            if (static_cast<int>(hash % 8) != round) continue;
            bool wanted = false;
            for (int k = 0; k < count && !wanted; ++k) wanted = holds(word, length, chars[k]);
            if (!wanted || text_list_has(d.words, word, length)) continue;
            if (sound_line(word, length)) text_list_add(d.words, word, length);
        }
}

// The character as it is typed, on the first consonant that carries it soundly when it
// needs one.
int unit_of(uint8_t c, uint8_t* out) {
    const bool thai = layout.ThaiKey != 0;
    // Asking with base -1 finds out whether the character stands alone; 0 sends it on to the
    // search for a consonant.
    int n = drill_unit(c, -1, thai, out);
    if (n > 0) return n;
    for (int base = 0xA1; base <= 0xCB; ++base) {
        if (thai_low_tail(static_cast<uint8_t>(base))) continue;
        n = drill_unit(c, base, thai, out);
        if (sound_line(out, n)) return n;
    }
    return 0;
}

void add_new_lines(const TextList& from) {
    DrillState& d = weak_drill;
    for (int i = 0; i < from.count && d.lines.count < drill_lines; ++i)
        if (!text_list_has(d.lines, text_list_at(from, i), text_list_length(from, i)))
            text_list_add(d.lines, text_list_at(from, i), text_list_length(from, i));
}

// Each pattern passes through two lists: its tokens, the sound ones among them in part, and the
// packed lines back in tokens. Unsound tokens go before the packing, where they would break a line
// and upset the even shares. Patterns are tried in order until drill_group_lines is reached, and
// lines beyond it are cut off, leaving the rest of the drill to words.
void make_groups() {
    DrillState& d = weak_drill;
    for (int p = 0; p < drill_pattern_count; ++p) {
        text_list_clear(d.tokens);
        drill_pattern(d.units, static_cast<DrillPattern>(p), d.tokens);
        text_list_clear(d.part);
        for (int i = 0; i < d.tokens.count; ++i)
            if (sound_line(text_list_at(d.tokens, i), text_list_length(d.tokens, i)))
                text_list_add(d.part, text_list_at(d.tokens, i), text_list_length(d.tokens, i));
        text_list_clear(d.tokens);
        pack_tokens_evenly(d.part, sound, nullptr, d.tokens);
        add_new_lines(d.tokens);
        if (d.lines.count >= drill_group_lines) {
            d.lines.count = drill_group_lines;
            return;
        }
    }
}

// Words for the lines left, each character in turn taking its next word, the words coming
// round again when they run short.
void make_word_lines(const uint8_t* chars, int count) {
    DrillState& d = weak_drill;
    const int wanted = drill_lines - d.lines.count;
    if (wanted <= 0 || d.words.count == 0) return;
    // Each character keeps its own place in d.words, so a word passed over for one is still open
    // to another.
    int next[progress_key_count] = {};
    auto enough = [&] {
        // One line more than wanted is asked for, because only then is the last wanted line known
        // to be full. With 5 lines wanted the choice stops at 6, and the sixth, perhaps a single
        // word, is not copied.
        return pack_tokens(d.chosen, 0, d.chosen.count, sound, nullptr, nullptr) > wanted;
    };
    for (bool more = true; more && !enough() && !d.chosen.full;) {
        more = false;
        for (int k = 0; k < count; ++k) {
            while (next[k] < d.words.count) {
                const int w = next[k]++;
                const uint8_t* word = text_list_at(d.words, w);
                const int length = text_list_length(d.words, w);
                if (!holds(word, length, chars[k]) || text_list_has(d.chosen, word, length))
                    continue;
                text_list_add(d.chosen, word, length);
                break;
            }
            more = more || next[k] < d.words.count;
        }
    }
    // The count n is fixed before the list grows, so i % n repeats the first choice in its order.
    // At most four more rounds are added: 10 words become 50 at the most, even if the lines are
    // still too few.
    for (int i = 0, n = d.chosen.count; n > 0 && i < 4 * n && !enough() && !d.chosen.full; ++i)
        text_list_add(d.chosen, text_list_at(d.chosen, i % n), text_list_length(d.chosen, i % n));
    text_list_clear(d.tokens);
    pack_tokens(d.chosen, 0, d.chosen.count, sound, nullptr, &d.tokens);
    for (int i = 0; i < d.tokens.count && d.lines.count < drill_lines; ++i)
        text_list_add(d.lines, text_list_at(d.tokens, i), text_list_length(d.tokens, i));
}

} // namespace

// The progress record is used once it has practices; before that the counts of the current lesson
// serve, a null array counting as zeros. Characters outside the language in force are dropped and
// the order of the others is kept. out needs room for progress_key_count codes, as weak has.
int drill_chars(const Progress& progress, uint8_t* out) {
    WeakKey weak[progress_key_count];
    int n;
    if (progress.key_practices > 0) {
        n = progress_weakest(progress, weak);
    } else {
        uint32_t right[256] = {}, wrong[256] = {};
        for (int c = 0; c < 256; ++c) {
            right[c] = lesson.pRight ? lesson.pRight[c] : 0;
            wrong[c] = lesson.pWrong ? lesson.pWrong[c] : 0;
        }
        n = weakest_keys(right, wrong, static_cast<int>(typing_layout()), weak);
    }
    int count = 0;
    for (int i = 0; i < n; ++i)
        if (in_language(weak[i].code)) out[count++] = weak[i].code;
    return count;
}

bool drill_open() {
    DrillState& d = weak_drill;
    if (!d.store) d.store = static_cast<DrillStore*>(farmalloc(sizeof(DrillStore)));
    if (!d.store) return false;
    lists_init();
    return true;
}

void drill_close() {
    farfree(weak_drill.store);
    weak_drill = DrillState{};
}

bool make_drill(const uint8_t* chars, int count) {
    DrillState& d = weak_drill;
    if (!d.store) return false;
    lists_init();
    // make_word_lines holds one place per character in an array of this size, so a larger count
    // would run past it.
    if (count > progress_key_count) count = progress_key_count;
    for (int i = 0; i < count; ++i) {
        uint8_t unit[2];
        const int n = unit_of(chars[i], unit);
        if (n > 0 && !text_list_has(d.units, unit, n)) text_list_add(d.units, unit, n);
    }
    make_groups();
    // The words of the language's lessons: the Thai ones of the layout in force.
    auto* buffer = static_cast<uint8_t*>(farmalloc(lesson_size_limit));
    if (buffer) {
        // The catalogue is read as two runs of 25 entries, 0 to 24 for Thai and 25 to 49
        // otherwise. Without the buffer this source is passed over and the words come from the
        // common table alone.
        const int first = layout.ThaiKey ? 0 : 25;
        for (int i = first; i < first + 25 && d.words.count < words_per_key * count; ++i)
            if (catalogue.filepatt[i]) gather_words(catalogue.filepatt[i], chars, count, buffer);
        farfree(buffer);
    }
    gather_common_words(chars, count);
    make_word_lines(chars, count);
    return d.lines.count > 0;
}

bool load_drill() {
    DrillState& d = weak_drill;
    if (!d.store) return false;
    uint32_t size = 0;
    // Each line takes two bytes more for its 0x0D 0x0A, and the end mark one more at the
    // allocation: lines of 10 and 20 characters need 12 + 22 + 1 = 35 bytes.
    for (int i = 0; i < d.lines.count; ++i)
        size += static_cast<uint32_t>(text_list_length(d.lines, i)) + 2;
    auto* buffer = static_cast<uint8_t*>(farmalloc(size + 1));
    if (!buffer || d.lines.count == 0) {
        farfree(buffer);
        return false;
    }
    uint32_t at = 0;
    for (int i = 0; i < d.lines.count; ++i) {
        const int n = text_list_length(d.lines, i);
        std::memcpy(buffer + at, text_list_at(d.lines, i), static_cast<size_t>(n));
        at += static_cast<uint32_t>(n);
        buffer[at++] = 0x0D;
        buffer[at++] = 0x0A;
    }
    buffer[at] = end_of_lesson;
    // The old pattern is freed only now that the new one is complete, so a failure above leaves
    // the lesson as it was. The lesson holds its own copy of the lines, and drill_close does not
    // touch it.
    farfree(lesson.pPattern);
    lesson.pPattern = buffer;
    lesson.pattern_size = size + 1;
    lesson.file_name = drill_file_name;
    return true;
}

bool drill_in_practice() {
    return lesson.file_name == drill_file_name;
}

} // namespace takorin
