#include "tools/lesson/lesson_fit.h"

#include "platform/sim/sim.h"
#include "takorin/screen/vga.h"
#include "takorin/thai/font.h"
#include "takorin/thai/glyph.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// The model line of the practice screen.
constexpr int16_t LINE_X = 30;
constexpr int16_t LINE_Y = 190;
constexpr int16_t LINE_LIMIT = 550; // a glyph whose pen reaches this is neither shown nor typed

// Where the two face bitmaps lie in the font file (each behind its section's header).
constexpr size_t BIG_AT = 598, BIG_BYTES = 61440;
constexpr size_t SMALL_AT = 62038 + 598, SMALL_BYTES = 12288;

struct FontImage {
    std::vector<uint8_t> big = std::vector<uint8_t>(61500);
    std::vector<uint8_t> small = std::vector<uint8_t>(12500);
};
FontImage image;

} // namespace

std::string font_for(const std::string& lesson_path, const std::string& option) {
    if (!option.empty()) return option;
    const std::filesystem::path beside =
        std::filesystem::path(lesson_path).parent_path() / "takorin.fon";
    std::error_code ec;
    if (std::filesystem::is_regular_file(beside, ec)) return beside.string();
    return TAKORIN_DEFAULT_FONT;
}

bool load_lesson_font(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the font file " + path + " (name one with --font FILE)";
        return false;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    if (bytes.size() < SMALL_AT + SMALL_BYTES) {
        error = path + " is too short for a font file (" + std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    std::copy_n(bytes.begin() + BIG_AT, BIG_BYTES, image.big.begin());
    std::copy_n(bytes.begin() + SMALL_AT, SMALL_BYTES, image.small.begin());
    sim::reset(); // the glyphs are drawn into the simulated display memory
    font = FontState{};
    font.pBig_font = image.big.data();
    font.pSmall_font = image.small.data();
    return true;
}

Overflow line_overflow(const LessonLine& line) {
    // The model-line loop of the practice screen: the pen starts afresh at the left x, and a
    // character is drawn while the pen stands left of the limit.
    select_raster_color(15);
    Chang_font(1, 1);
    glyph.char_x = LINE_X;
    glyph.rear_char = 0;
    glyph.chlevel0 = 0;
    for (size_t k = 0; k < line.size(); ++k) {
        const uint8_t ch = line[k];
        glyph.ch_front = k + 1 < line.size() ? line[k + 1] : 0x0D;
        glyph.ch_rear = k > 0 ? line[k - 1] : 0x0A;
        if (glyph.char_x < LINE_LIMIT && ch >= 0x20) Dis_char(ch, LINE_X, LINE_Y, 15);
        if (glyph.char_x >= LINE_LIMIT) return {static_cast<int>(k) + 1, glyph.char_x};
    }
    return {};
}

void check_widths(const std::vector<LessonLine>& lines, std::vector<Finding>& findings) {
    for (size_t n = 0; n < lines.size(); ++n) {
        const Overflow o = line_overflow(lines[n]);
        if (o.column == 0) continue;
        findings.push_back({static_cast<int>(n) + 1, 0, false,
                            "too long for the practice screen: character " +
                                std::to_string(o.column) + " would start at x " +
                                std::to_string(o.x) + " (the limit is 549)"});
    }
}
