// What both implementations of the PC services need for text: the characters of code
// page 437 in Unicode and printf formatting into a string.
#pragma once
#include <cstdarg>
#include <cstdint>
#include <string>

namespace pctext {

// UTF-8 of code page 437 character C as the screen shows it (0x00 and 0xFF show blank).
const char* cp437_utf8(uint8_t c);

// A line of screen characters in UTF-8.
std::string to_utf8(const std::string& cp437);

// vsnprintf into a string of any length.
std::string vformat(const char* format, va_list args);

} // namespace pctext
