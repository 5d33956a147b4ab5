#include "tools/lesson/lesson_fit.h"

#include "platform/data_dirs.h"
#include "takorin/screen/raster.h"
#include "takorin/thai/font.h"
#include "takorin/thai/glyph.h"
#include "takorin/thai/line.h"
#include "tools/lesson/lesson_files.h"

#include <algorithm>
#include <filesystem>

using namespace takorin;

namespace {

// Where the two face bitmaps lie in the font file, each behind its section's header.
constexpr size_t BIG_AT = FONT_HEADER_LENGTH;
constexpr size_t SMALL_AT = 2 * FONT_HEADER_LENGTH + BIG_FACE_BYTES;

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
    const std::filesystem::path installed =
        std::filesystem::path(data_dirs::installed_dir()) / "takorin.fon";
    return installed.string();
}

bool load_lesson_font(const std::string& path, std::string& error) {
    std::vector<uint8_t> bytes;
    std::string why;
    const size_t length = FONT_FILE_LENGTH;
    if (!read_regular(path, length, bytes, why)) {
        if (why.rfind("it is larger", 0) == 0)
            error = path + " is no font file of the program (more than " + std::to_string(length) +
                    " bytes)";
        else
            error =
                "cannot read the font file " + path + ": " + why + " (name one with --font FILE)";
        return false;
    }
    if (bytes.size() != length) {
        error = path + " is no font file of the program (" + std::to_string(bytes.size()) +
                " bytes, not " + std::to_string(length) + ")";
        return false;
    }
    std::copy_n(bytes.begin() + BIG_AT, BIG_FACE_BYTES, image.big.begin());
    std::copy_n(bytes.begin() + SMALL_AT, SMALL_FACE_BYTES, image.small.begin());
    return true;
}

LineFit line_fit(const LessonLine& line) {
    // The model-line loop of the practice screen: the pen starts afresh at the left x, and a
    // character is drawn (and can be typed) only while the pen stands left of the limit. The
    // program's own face is left as it was.
    const FontState saved_font = font;
    font.pBig_font = image.big.data();
    font.pSmall_font = image.small.data();
    select_raster_color(15);
    Chang_font(1, 1);
    LineFit fit;
    Pen pen;
    pen.char_x = model_x;
    for (size_t k = 0; k < line.size(); ++k) {
        const uint8_t ch = line[k];
        if (pen.char_x >= model_limit) {
            fit.cut = static_cast<int>(k) + 1;
            fit.cut_x = pen.char_x;
            break;
        }
        const uint8_t front = k + 1 < line.size() ? line[k + 1] : 0x0D;
        const uint8_t rear = k > 0 ? line[k - 1] : 0x0A;
        if (ch >= 0x20) pen = Dis_char(pen, ch, rear, front, model_y, 15);
    }
    fit.last_x = pen.char_x;
    // A right key that leaves the pen at 550-555 is taken as "the line goes on", and the
    // next key is judged against the line end, which no key gives.
    fit.end_missed = fit.cut == 0 && fit.last_x >= model_limit && fit.last_x <= typing_slack;
    font = saved_font;
    return fit;
}

void check_widths(const std::vector<LessonLine>& lesson_lines, std::vector<Finding>& findings) {
    for (size_t n = 0; n < lesson_lines.size(); ++n) {
        const LineFit fit = line_fit(lesson_lines[n]);
        const int lineno = static_cast<int>(n) + 1;
        if (fit.cut)
            findings.push_back({lineno, fit.cut, false,
                                worded("too long for the practice screen: the glyph before this "
                                       "character starts at x %d, so from here on nothing is "
                                       "shown or typed (limit x 549)",
                                       fit.cut_x)});
        else if (fit.end_missed)
            findings.push_back({lineno, static_cast<int>(lesson_lines[n].size()), false,
                                worded("the last character starts at x %d, where the line end "
                                       "goes unseen: only Enter leaves the line (make it shorter)",
                                       fit.last_x)});
    }
}
