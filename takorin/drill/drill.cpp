/*
 * Turns characters into units, units into repeated tokens, and tokens into lines. Packing is
 * greedy and leaves the verdict on a line to the caller's check, so it can run without an output
 * list just to count lines; the even packing uses such trial runs to choose how many tokens go on
 * a line. Nothing is kept between calls: the results go into the caller's lists.
 */
#include "takorin/drill/drill.h"

#include <cstring>

namespace takorin {

namespace {

constexpr int line_room = 512; // longer than any line that fits the practice screen

// Appends a token to a line being packed, a space before it unless the line is empty.
int extended(uint8_t* line, int length, const uint8_t* token, int token_length) {
    // The space is counted even on an empty line, so a token of exactly 512 bytes is refused here;
    // pack_tokens then starts a line with it by its other path.
    if (length + 1 + token_length > line_room) return -1;
    if (length > 0) line[length++] = ' ';
    std::memcpy(line + length, token, static_cast<size_t>(token_length));
    return length + token_length;
}

void repeat_into(TextList& tokens, const uint8_t* unit, int length, int times) {
    uint8_t text[64];
    if (length * times > static_cast<int>(sizeof text)) return;
    for (int i = 0; i < times; ++i)
        std::memcpy(text + i * length, unit, static_cast<size_t>(length));
    text_list_add(tokens, text, length * times);
}

} // namespace

int pack_tokens(const TextList& tokens, int from, int to, SoundCheck check, void* context,
                TextList* out) {
    uint8_t line[line_room], longer[line_room];
    int length = 0, lines = 0;
    auto flush = [&] {
        if (length == 0) return;
        ++lines;
        if (out) text_list_add(*out, line, length);
        length = 0;
    };
    for (int t = from; t < to; ++t) {
        const uint8_t* token = text_list_at(tokens, t);
        const int token_length = text_list_length(tokens, t);
        // The attempt is built in longer, so that a token the check refuses leaves line as it was,
        // ready to be flushed.
        std::memcpy(longer, line, static_cast<size_t>(length));
        const int n = extended(longer, length, token, token_length);
        if (n > 0 && check(longer, n, context)) {
            std::memcpy(line, longer, static_cast<size_t>(n));
            length = n;
            continue;
        }
        flush();
        if (token_length > 0 && token_length <= line_room && check(token, token_length, context)) {
            std::memcpy(line, token, static_cast<size_t>(token_length));
            length = token_length;
        }
    }
    flush();
    return lines;
}

int pack_tokens_evenly(const TextList& tokens, SoundCheck check, void* context, TextList& out) {
    const int total = tokens.count;
    const int greedy = pack_tokens(tokens, 0, total, check, context, nullptr);
    if (greedy >= 2) {
        const int before = out.count;
        // Each try deals the tokens out with shares differing by one at most: 7 tokens on 3 lines
        // go 3, 2, 2. A share counts only if it packs into exactly one line; when no try works
        // out, the greedy packing stands.
        for (int count = greedy; count <= greedy + 2 && count <= total; ++count) {
            int at = 0, made = 0;
            for (int k = 0; k < count; ++k) {
                const int n = total / count + (k < total % count ? 1 : 0);
                if (pack_tokens(tokens, at, at + n, check, context, nullptr) != 1) break;
                pack_tokens(tokens, at, at + n, check, context, &out);
                at += n;
                ++made;
            }
            if (made == count) return count;
            // Lowering count is enough to take the pieces back, since text_list_add finds the next
            // free byte through start[count].
            out.count = before; // this share does not work out: the pieces go again
        }
    }
    return pack_tokens(tokens, 0, total, check, context, &out);
}

bool thai_consonant(uint8_t c) {
    return c >= 0xA1 && c <= 0xCB;
}

bool thai_leading_vowel(uint8_t c) {
    return c >= 0xD0 && c <= 0xD4;
}

bool thai_after_consonant(uint8_t c) {
    return c == 0xCC || c == 0xCE || c == 0xCF || (c >= 0xD7 && c <= 0xE4);
}

bool thai_low_tail(uint8_t c) {
    return c >= 0xAB && c <= 0xAE;
}

int drill_unit(uint8_t c, int base, bool thai, uint8_t out[2]) {
    if (!thai || c < 0x80 || (!thai_leading_vowel(c) && !thai_after_consonant(c))) {
        out[0] = c;
        return 1;
    }
    // With no base, out is left unwritten and the 0 tells the caller that a consonant is needed.
    if (base < 0) return 0;
    const auto b = static_cast<uint8_t>(base);
    out[0] = thai_leading_vowel(c) ? c : b;
    out[1] = thai_leading_vowel(c) ? b : c;
    return 2;
}

void drill_pattern(const TextList& units, DrillPattern pattern, TextList& tokens) {
    const int n = units.count;
    // The row and pair patterns read only the first byte of each unit, so one unit of two bytes, a
    // consonant with its vowel, rules them out.
    bool single = true;
    for (int i = 0; i < n; ++i) single = single && text_list_length(units, i) == 1;
    switch (pattern) {
    case DrillPattern::each_thrice:
    case DrillPattern::each_twice:
        for (int i = 0; i < n; ++i)
            repeat_into(tokens, text_list_at(units, i), text_list_length(units, i),
                        pattern == DrillPattern::each_thrice ? 3 : 2);
        return;
    case DrillPattern::each_thrice_backwards:
        if (n < 2) return;
        for (int i = n - 1; i >= 0; --i)
            repeat_into(tokens, text_list_at(units, i), text_list_length(units, i), 3);
        return;
    case DrillPattern::row_thrice:
    case DrillPattern::row_backwards_thrice: {
        if (n < 2 || !single || n > 64) return;
        const bool forwards = pattern == DrillPattern::row_thrice;
        uint8_t row[64];
        for (int i = 0; i < n; ++i) row[i] = *text_list_at(units, forwards ? i : n - 1 - i);
        for (int k = 0; k < 3; ++k) text_list_add(tokens, row, n);
        return;
    }
    case DrillPattern::pairs_twice:
        if (n < 2 || !single) return;
        // An odd unit at the end is left out: five units a b c d e give ab ab cd cd.
        for (int i = 0; i + 1 < n; i += 2) {
            const uint8_t two[] = {*text_list_at(units, i), *text_list_at(units, i + 1)};
            text_list_add(tokens, two, 2);
            text_list_add(tokens, two, 2);
        }
        return;
    }
}

} // namespace takorin
