// Key scripts of the simulated PC.
#pragma once
#include "platform/keymap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

struct Token {
    enum Kind { Key, Lock, Bios, Wait, Shot, Close } kind;
    keymap::Key key = 0;    // Key
    uint8_t modifiers = 0;  // Key: shift/ctrl/alt flag bits held with it
    uint8_t lock = 0;       // Lock: flag bit toggled
    uint16_t bios = 0;      // Bios: raw scan << 8 | character
    int64_t ms = 0;         // Wait
    std::string name;       // Shot
};

// Parses a script; on failure returns false with a message naming the line.
bool parse_script(const std::string& text, std::vector<Token>& tokens, std::string& error);

} // namespace sim
