/*
 * Turns code page 437 bytes into UTF-8 through one table of 256 strings, and formats printf
 * arguments into a string. The single-character and whole-string conversions index the same table,
 * so they agree on every byte. Formatting is separate and converts nothing: its result keeps the
 * bytes that the format and arguments gave.
 */
#include "platform/pcbios/text.h"

#include <cstdio>

namespace pctext {
namespace {

// The display glyphs of the IBM PC character set; the control codes show as symbols too.
const char* const glyph[256] = {
    " ", "☺", "☻",  "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀",  "♪", "♫", "☼", //
    "►", "◄", "↕",  "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟",  "↔", "▲", "▼", //
    " ", "!", "\"", "#", "$", "%", "&", "'", "(", ")", "*", "+", ",",  "-", ".", "/", //
    "0", "1", "2",  "3", "4", "5", "6", "7", "8", "9", ":", ";", "<",  "=", ">", "?", //
    "@", "A", "B",  "C", "D", "E", "F", "G", "H", "I", "J", "K", "L",  "M", "N", "O", //
    "P", "Q", "R",  "S", "T", "U", "V", "W", "X", "Y", "Z", "[", "\\", "]", "^", "_", //
    "`", "a", "b",  "c", "d", "e", "f", "g", "h", "i", "j", "k", "l",  "m", "n", "o", //
    "p", "q", "r",  "s", "t", "u", "v", "w", "x", "y", "z", "{", "|",  "}", "~", "⌂", //
    "Ç", "ü", "é",  "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î",  "ì", "Ä", "Å", //
    "É", "æ", "Æ",  "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£",  "¥", "₧", "ƒ", //
    "á", "í", "ó",  "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼",  "¡", "«", "»", //
    "░", "▒", "▓",  "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝",  "╜", "╛", "┐", //
    "└", "┴", "┬",  "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠",  "═", "╬", "╧", //
    "╨", "╤", "╥",  "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄",  "▌", "▐", "▀", //
    "α", "ß", "Γ",  "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞",  "φ", "ε", "∩", //
    "≡", "±", "≥",  "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ",  "²", "■", " ", //
};

} // namespace

const char* cp437_utf8(uint8_t c) {
    return glyph[c];
}

std::string to_utf8(const std::string& cp437) {
    std::string out;
    // Plain char may be signed: without the cast, byte 0x80 could index at -128 instead of 128. A
    // newline is no line break here but becomes the glyph at 10.
    for (char c : cp437) out += glyph[static_cast<uint8_t>(c)];
    return out;
}

std::string vformat(const char* format, va_list args) {
    va_list again;
    // The measuring pass uses up args, so the writing pass needs a copy taken beforehand.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    std::string out;
    // A formatting error (negative length) gives an empty string, as empty output does.
    if (length > 0) {
        // One byte more for the terminating NUL that vsnprintf writes: "abc" needs 4, then is cut
        // back to 3.
        out.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(out.data(), out.size(), format, again);
        out.resize(static_cast<size_t>(length));
    }
    va_end(again);
    return out;
}

} // namespace pctext
