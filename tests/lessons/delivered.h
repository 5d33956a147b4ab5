// The delivered lesson files, by the names the catalogue knows them by: 25 Thai lessons for
// Kedmanee, 25 for Pattachote, 25 English ones.
#pragma once
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace delivered {

// "07trthai": lesson N of a course, numbered from 1. Formatted rather than concatenated:
// GCC 12 at -O3 warns falsely (-Wrestrict, GCC bug 105329) about `"0" + std::to_string(n)`.
inline std::string name(int n, const char* course) {
    char text[24]; // room for any int: GCC checks the format against it
    std::snprintf(text, sizeof text, "%02d%s", n, course);
    return text;
}

inline std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const char* course : {"trthai", "tr_eng", "trpatt"})
        for (int n = 1; n <= 25; ++n) out.push_back(name(n, course));
    return out;
}

inline bool is_thai(const std::string& name) {
    return name.find("trthai") != std::string::npos || name.find("trpatt") != std::string::npos;
}

inline std::string lesson_path(const std::string& name) {
    return std::string(TAKORIN_DATA) + "/" + name + ".txt";
}
inline std::string source_path(const std::string& name) {
    return std::string(TAKORIN_DATA) + "/lessons/" + name + ".utf8.txt";
}
inline std::string font_path() {
    return std::string(TAKORIN_DATA) + "/takorin.fon";
}

inline std::vector<uint8_t> read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace delivered
