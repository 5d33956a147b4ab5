// The screens park leaves on the simulated AT, line by line in UTF-8.
#pragma once
#include "park/park.h"
#include "platform/pcbios/at_sim.h"

#include <string>
#include <vector>

inline std::string rep(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

inline const std::string title_row = "║" + std::string(16, ' ') +
                                     "IBM PC/XT/AT FIXED DISK HEAD PARKING UTILITY" +
                                     std::string(17, ' ') + "║";

// Rows 0-4; the credit line is checked for its frame only.
inline std::vector<std::string> banner_rows(const std::string& credit) {
    return {"╔" + rep("═", 77) + "╗", title_row, "║" + std::string(77, ' ') + "║", credit,
            "╚" + rep("═", 77) + "╝"};
}

inline std::vector<std::string> running_box() {
    const std::string blocks = "║" + rep("█", 7) + "║";
    return {"╔═══════╗", blocks, blocks, blocks, "║       ║", "║RUNNING║", "╚═══════╝"};
}

inline std::vector<std::string> off_box() {
    const std::string blocks = "║" + rep("█", 7) + "║";
    return {"╔═══════╗", "║  OFF  ║", "║       ║", blocks, blocks, blocks, "╚═══════╝"};
}

// The screen with the banner at FIRST_BANNER_ROW (rows above the screen are dropped)
// and BOX at rows BOX_ROW to BOX_ROW + 6, column 34.
inline std::vector<std::string> park_screen(const std::string& credit, int first_banner_row,
                                            int box_row, const std::vector<std::string>& box) {
    std::vector<std::string> rows(atsim::rows);
    const auto banner = banner_rows(credit);
    for (int i = 0; i < 5; ++i)
        if (first_banner_row + i >= 0) rows[first_banner_row + i] = banner[i];
    for (int i = 0; i < 7; ++i) rows[box_row + i] = std::string(34, ' ') + box[i];
    return rows;
}

// Code points of a UTF-8 line.
inline size_t width(const std::string& utf8) {
    size_t n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}
