// Key scripts of the simulated PC.
#pragma once
#include "platform/keymap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

struct Token {
    enum Kind { Key, Lock, Bios, Wait, Shot, Close } kind;
    keymap::Key key = 0;   // Key
    uint8_t modifiers = 0; // Key: shift/ctrl/alt flag bits held with it
    uint8_t lock = 0;      // Lock: flag bit toggled
    uint16_t bios = 0;     // Bios: raw scan << 8 | character
    int64_t ms = 0;        // Wait
    std::string name;      // Shot
};

// The longest script read: more than any test types, far less than memory.
constexpr size_t script_limit = 16 * 1024 * 1024;

// Reads the script PATH whole ("-": standard input). A file that is no regular file (a
// directory, a device such as /dev/zero) is refused, and so is a script longer than
// script_limit; false with a message.
bool read_script(const std::string& path, std::string& text, std::string& error);

// Parses a script; on failure returns false with a message naming the line.
bool parse_script(const std::string& text, std::vector<Token>& tokens, std::string& error);

} // namespace sim
