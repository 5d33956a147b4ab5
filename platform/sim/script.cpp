/*
 * Turns the text of a key script into tokens for the simulated PC in two steps: the bytes are read
 * whole from a file or standard input, then split into words and quoted text in one forward pass.
 * No state is kept between the steps, so the caller carries the text from one to the other. Key
 * names and characters are resolved through the keymap during parsing, so an unknown key is
 * reported with its line and yields no token. Failures come back as false with a message.
 */
#include "platform/sim/script.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sim {
namespace {

// The number counts only when strtod uses up the whole string, so 3x is refused; the finite test
// drops inf and nan, which strtod accepts. VALUE may be overwritten even on failure.
bool parse_number(const std::string& s, double& value) {
    if (s.empty()) return false;
    char* end = nullptr;
    value = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(value) && value >= 0;
}

// No slash gets through, so a shot name cannot point into another directory, and two dots in a row
// are refused anywhere in it.
bool valid_shot_name(const std::string& name) {
    if (name.empty() || name.size() > 100) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.')
            return false;
    return name.find("..") == std::string::npos;
}

// A key token with optional Ctrl+, Alt+, Shift+ prefixes.
bool parse_key(std::string word, Token& t) {
    uint8_t mods = 0;
    for (;;) {
        // The length tests demand something after the prefix, so a bare Ctrl+ goes to the key
        // lookup as it stands instead of being cut to nothing. Prefixes may come in any order:
        // Alt+Ctrl+x sets ALT, then CTRL, and leaves x.
        if (word.size() > 5 && word.compare(0, 5, "Ctrl+") == 0) {
            mods |= keymap::CTRL;
            word.erase(0, 5);
        } else if (word.size() > 4 && word.compare(0, 4, "Alt+") == 0) {
            mods |= keymap::ALT;
            word.erase(0, 4);
        } else if (word.size() > 6 && word.compare(0, 6, "Shift+") == 0) {
            mods |= keymap::LEFT_SHIFT;
            word.erase(0, 6);
        } else {
            break;
        }
    }
    // With a modifier, a letter names its key: Ctrl+Z is the Z key.
    if (mods && word.size() == 1 && std::isalpha(static_cast<unsigned char>(word[0])))
        word[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(word[0])));
    const auto typed = keymap::key_by_name(word);
    if (!typed) return false;
    t.kind = Token::Key;
    t.key = typed->key;
    // A shift that the name itself calls for joins those written as prefixes.
    t.modifiers = static_cast<uint8_t>(mods | (typed->shift ? keymap::LEFT_SHIFT : 0));
    return true;
}

} // namespace

bool read_script(const std::string& path, std::string& text, std::string& error) {
    const bool standard_input = path == "-";
    const int fd =
        standard_input ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        // The message is built before the close, which could change errno.
        error = "cannot read " + path + ": " + std::strerror(errno);
        if (fd >= 0 && !standard_input) ::close(fd);
        return false;
    }
    // Standard input may be a pipe or a terminal; a named file must be a plain one (opened
    // without waiting, as a FIFO would wait for a writer).
    if (!standard_input && !S_ISREG(st.st_mode)) {
        error = "cannot read " + path + ": " +
                (S_ISDIR(st.st_mode) ? "it is a directory" : "it is not a regular file");
        ::close(fd);
        return false;
    }
    text.clear();
    char chunk[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        // A signal cut in before any byte was read, so the read is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot read " + path + ": " + std::strerror(errno);
            ok = false;
            break;
        }
        if (n == 0) break;
        // Tested before appending, so TEXT never grows past script_limit; a script of exactly that
        // length is still accepted.
        if (text.size() + static_cast<size_t>(n) > script_limit) {
            error = "the key script " + path + " is longer than " + std::to_string(script_limit) +
                    " bytes";
            ok = false;
            break;
        }
        text.append(chunk, static_cast<size_t>(n));
    }
    // Errors in the loop leave by break rather than return so that they reach this close too.
    if (!standard_input) ::close(fd);
    return ok;
}

// Tokens are appended as they are found: TOKENS is not cleared first, and after a failure it still
// holds those parsed before the bad word.
bool parse_script(const std::string& text, std::vector<Token>& tokens, std::string& error) {
    size_t i = 0;
    int line = 1;
    auto fail = [&](const std::string& what) {
        error = "script line " + std::to_string(line) + ": " + what;
        return false;
    };
    // A word runs to the next white space, so # and the quote are special only where a word would
    // start: a#b is one word.
    auto next_word = [&](std::string& word) {
        word.clear();
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])))
            word += text[i++];
    };
    while (i < text.size()) {
        const char c = text[i];
        // The one place where lines are counted. The other branches stop in front of a newline or
        // fail on it, so LINE is right in every message.
        if (c == '\n') {
            ++line;
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '#') {
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (c == '"') {
            ++i;
            while (i < text.size() && text[i] != '"') {
                if (text[i] == '\n') return fail("unterminated \"text\"");
                // Each character becomes a key token of its own. There is no escape, so the text
                // cannot contain a quote.
                const auto typed = keymap::key_for_char(text[i]);
                if (!typed) return fail(std::string("no US key types '") + text[i] + "'");
                Token t;
                t.kind = Token::Key;
                t.key = typed->key;
                t.modifiers = typed->shift ? keymap::LEFT_SHIFT : 0;
                tokens.push_back(t);
                ++i;
            }
            if (i >= text.size()) return fail("unterminated \"text\"");
            ++i;
        } else {
            std::string word;
            next_word(word);
            Token t;
            if (word == "NumLock" || word == "CapsLock" || word == "ScrollLock") {
                t.kind = Token::Lock;
                t.lock = word == "NumLock"    ? keymap::NUM_LOCK
                         : word == "CapsLock" ? keymap::CAPS_LOCK
                                              : keymap::SCROLL_LOCK;
            } else if (word == "close") {
                t.kind = Token::Close;
            } else if (word == "bios" || word == "wait" || word == "shot") {
                while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
                // Only spaces and tabs were skipped, so the argument must stand on the same line;
                // at a line end ARG stays empty.
                std::string arg;
                next_word(arg);
                if (arg.empty()) return fail(word + " needs an argument");
                if (word == "bios") {
                    char* end = nullptr;
                    const unsigned long v = std::strtoul(arg.c_str(), &end, 16);
                    // Six characters starting with 0x leave exactly four hex digits: 0x1C0D gives
                    // scan 0x1C and character 0x0D, while 0x1C is too short.
                    if (arg.size() != 6 || arg.compare(0, 2, "0x") != 0 || *end || v > 0xFFFF)
                        return fail("bios needs 0xHHLL, not " + arg);
                    t.kind = Token::Bios;
                    t.bios = static_cast<uint16_t>(v);
                } else if (word == "wait") {
                    double value = 0;
                    // A lone ms is not taken as a unit, as no number would be left. 250ms stays
                    // 250, and 1.5 becomes 1500.
                    const bool ms = arg.size() > 2 && arg.compare(arg.size() - 2, 2, "ms") == 0;
                    if (!parse_number(ms ? arg.substr(0, arg.size() - 2) : arg, value))
                        return fail("wait needs seconds or Nms, not " + arg);
                    const double wait_ms = ms ? value : value * 1000.0;
                    // Virtual time is counted in 64-bit milliseconds; the longest run a
                    // --limit allows is ten million seconds, and no wait needs more.
                    if (wait_ms > 1e10) return fail("wait of more than 10000000 seconds: " + arg);
                    t.kind = Token::Wait;
                    t.ms = static_cast<int64_t>(std::llround(wait_ms));
                } else {
                    if (!valid_shot_name(arg)) return fail("unusable shot name " + arg);
                    t.kind = Token::Shot;
                    t.name = arg;
                }
            } else if (!parse_key(word, t)) {
                return fail("unknown key " + word);
            }
            tokens.push_back(t);
        }
    }
    return true;
}

} // namespace sim
