/*
 * Turns UTF-8 text into lines in the Thai code, and lesson files back into lines or UTF-8, and
 * judges whether the lines can be typed. encode_text and parse_file both give a Lesson, the lines
 * with the findings about them; lesson_bytes makes file bytes from lines, and check_lines adds
 * warnings for lines from either source. Problems are gathered as findings, so one run can tell of
 * several, and format_finding words them for output. In a LessonLine one byte is one character, so
 * a column there is a byte position plus one.
 */
#include "tools/lesson/lesson_text.h"

#include "takorin/thai/thai_code.h"
#include "takorin/thai/unicode_map.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

using namespace takorin;

namespace {

constexpr uint8_t CR = 0x0D;
constexpr uint8_t LF = 0x0A;
constexpr uint8_t GRAVE = 0x60; // the language toggle key: never compared with the lesson
constexpr uint8_t WORD_GAP = 0xA0;

std::string hex_byte(uint8_t b) {
    char s[8];
    std::snprintf(s, sizeof s, "0x%02X", b);
    return s;
}

// "U+0E48 (่)", without the character itself for controls.
std::string describe(char32_t cp) {
    char s[16];
    std::snprintf(s, sizeof s, "U+%04X", static_cast<unsigned>(cp));
    std::string out = s;
    if (cp >= 0x20 && cp != 0x7F) {
        out += " (";
        append_utf8(out, cp);
        out += ")";
    }
    return out;
}

} // namespace

// vsnprintf returns the length the whole text would have, or a negative number on failure. The
// clamp keeps the copy inside the buffer: 300 becomes 255, and -1 becomes an empty string.
std::string worded(const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return std::string(text,
                       static_cast<size_t>(std::clamp(n, 0, static_cast<int>(sizeof text) - 1)));
}

namespace {

// One UTF-8 sequence at text[i]: its length, or 0 when the bytes there are not UTF-8.
size_t decode_utf8(std::string_view text, size_t i, char32_t& cp) {
    // The first byte gives the length and the top bits, each later byte six more. E0 B9 88 gives
    // 0, then 0x39, then 0x39 << 6 | 0x08 = 0xE48.
    const auto b0 = static_cast<uint8_t>(text[i]);
    size_t len;
    char32_t min;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1Fu, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0Fu, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07u, min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > text.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<uint8_t>(text[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3Fu);
    }
    // Refused here: a form longer than needed (C0 80 gives 0, below its min of 0x80), a value past
    // the last code point, and the surrogates, which are no characters.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// Vowels above and below, tone marks and ำ: drawn over (or with) the base before them. A lone
// า or เ is a key drill and stays.
bool needs_base(uint8_t code) {
    return is_mark(code) || code == SARA_AM;
}

// ญ ฎ ฏ ฐ: their tails reach down where the lower vowels are drawn.
bool has_low_tail(uint8_t code) {
    return code >= 0xAB && code <= 0xAE;
}

} // namespace

void append_utf8(std::string& out, char32_t cp) {
    char bytes[4];
    out.append(bytes, static_cast<size_t>(utf8_encode(cp, bytes)));
}

Lesson encode_text(std::string_view text) {
    Lesson lesson;
    size_t i = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    LessonLine line;
    int lineno = 1;
    int column = 0;
    // Takes the line and column as they are at the call, so column must be counted up first.
    auto error = [&](std::string message) {
        lesson.findings.push_back({lineno, column, true, std::move(message)});
    };
    while (i < text.size()) {
        char32_t cp;
        const size_t len = decode_utf8(text, i, cp);
        if (len == 0) {
            // Only one byte is passed over, so reading picks up again at the next good character:
            // E0 B9 before an 'a' gives two errors, at columns 1 and 2, and the 'a' has column 3.
            ++column;
            error("byte " + hex_byte(static_cast<uint8_t>(text[i])) + " is not UTF-8");
            ++i;
            continue;
        }
        i += len;
        if (cp == '\n') {
            lesson.lines.push_back(std::move(line));
            line.clear();
            ++lineno;
            column = 0;
            continue;
        }
        // The CR of a CR LF pair takes no column; a lone CR goes on and is reported as a control
        // character.
        if (cp == '\r' && i < text.size() && text[i] == '\n') continue;
        ++column;
        if (cp < 0x20 || cp == 0x7F) {
            error(worded("control character %s cannot be typed", describe(cp).c_str()));
            continue;
        }
        const int code = unicode_to_thai(cp);
        if (code < 0) {
            error(worded("character %s has no place in the Thai code", describe(cp).c_str()));
            continue;
        }
        line.push_back(static_cast<uint8_t>(code));
    }
    // A last line without a line end counts too, even if nothing in it could be encoded; a text
    // that ends in LF gets no extra empty line.
    if (column > 0) lesson.lines.push_back(std::move(line));
    return lesson;
}

Lesson parse_file(const std::vector<uint8_t>& bytes) {
    Lesson lesson;
    LessonLine line;
    // The line number comes from the lines already stored, so a finding must be made before
    // end_line is called.
    auto finding = [&](int column, std::string message) {
        lesson.findings.push_back(
            {static_cast<int>(lesson.lines.size()) + 1, column, true, std::move(message)});
    };
    auto end_line = [&] {
        lesson.lines.push_back(std::move(line));
        line.clear();
    };
    for (size_t i = 0; i < bytes.size(); ++i) {
        const uint8_t b = bytes[i];
        const int column = static_cast<int>(line.size()) + 1;
        // Both bytes are taken at once; otherwise the LF would be met alone and reported.
        if (b == CR && i + 1 < bytes.size() && bytes[i + 1] == LF) {
            end_line();
            ++i;
        } else if (b == CR) {
            finding(column, "CR without LF: the character after it would be swallowed");
            end_line();
        } else if (b == LF) {
            finding(column, "LF without CR: the program does not see a line end here");
            end_line();
        } else {
            // The byte is kept even when it stands for no character, so that later columns still
            // match the file.
            if (thai_to_unicode(b) < 0)
                finding(column, worded("byte 0x%02X stands for no character", b));
            line.push_back(b);
        }
    }
    if (!line.empty()) {
        finding(0, "the last line has no CR LF: it would be shown but never typed");
        end_line();
    }
    check_size(bytes, lesson.findings);
    return lesson;
}

std::vector<uint8_t> lesson_bytes(const std::vector<LessonLine>& lines) {
    std::vector<uint8_t> out;
    for (const LessonLine& line : lines) {
        out.insert(out.end(), line.begin(), line.end());
        // The last line gets its CR LF too, as parse_file asks; an empty line is just these two
        // bytes.
        out.push_back(CR);
        out.push_back(LF);
    }
    return out;
}

std::string decode_file(const std::vector<uint8_t>& bytes, std::vector<Finding>& findings) {
    std::string out;
    int lineno = 1;
    int column = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const uint8_t b = bytes[i];
        if (b == CR && i + 1 < bytes.size() && bytes[i + 1] == LF) {
            out += '\n';
            ++i;
            ++lineno;
            column = 0;
            continue;
        }
        ++column;
        const int cp = thai_to_unicode(b);
        if (cp < 0) {
            findings.push_back(
                {lineno, column, true, worded("byte 0x%02X stands for no character", b)});
            append_utf8(out, 0xFFFD);
        } else {
            append_utf8(out, static_cast<char32_t>(cp));
        }
    }
    return out;
}

void check_lines(const std::vector<LessonLine>& lines, std::vector<Finding>& findings) {
    for (size_t n = 0; n < lines.size(); ++n) {
        const LessonLine& line = lines[n];
        const int lineno = static_cast<int>(n) + 1;
        if (line.empty())
            findings.push_back({lineno, 0, false, "empty line: only Enter leaves it"});
        else if (line.back() == ' ')
            findings.push_back({lineno, static_cast<int>(line.size()), false,
                                "the line ends in a space, which the learner cannot see"});
        for (size_t k = 0; k < line.size(); ++k) {
            const uint8_t c = line[k];
            const int column = static_cast<int>(k) + 1;
            auto warn = [&](std::string text) {
                findings.push_back({lineno, column, false, std::move(text)});
            };
            // A character gets at most one warning, from the first case that holds.
            if (c < 0x20 || c == 0x7F) {
                warn(worded("control character 0x%02X cannot be typed", c));
            } else if (c == GRAVE) {
                warn("the grave accent switches the keyboard language and cannot be practised");
            } else if (c == WORD_GAP) {
                warn("the word gap 0xA0 cannot be typed");
            } else if (needs_base(c) && (k == 0 || line[k - 1] == ' ')) {
                // Reached at the start of the line or after a blank. A mark that follows another
                // mark is let through, as a vowel and a tone mark may share one base.
                const int cp = thai_to_unicode(c);
                warn(worded("mark %s follows no base character",
                            describe(static_cast<char32_t>(cp)).c_str()));
            } else if (level_of(c) == LEVEL_LOW && k > 0 && has_low_tail(line[k - 1])) {
                // Lower vowels are drawn at one depth, where these letters' tails are.
                warn("mark " + describe(static_cast<char32_t>(thai_to_unicode(c))) + " under " +
                     describe(static_cast<char32_t>(thai_to_unicode(line[k - 1]))) +
                     " runs into its tail on the practice screen");
            }
        }
    }
}

std::string format_finding(const std::string& file, const Finding& f) {
    std::string out = file;
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict, GCC bug 105329)
    // about `":" + std::to_string(...)`.
    if (f.line > 0) {
        out += ':';
        out += std::to_string(f.line);
    }
    if (f.line > 0 && f.column > 0) {
        out += ':';
        out += std::to_string(f.column);
    }
    out += f.error ? ": error: " : ": warning: ";
    out += f.text;
    return out;
}
