/*
 * Measures lesson lines with the glyphs of a font file, so that a line too long for the practice
 * screen is found beforehand. load_lesson_font copies the two faces into one shared image;
 * line_fit and made_line_sound then lend that image to the engine's font state for the length of
 * one call. The image starts as zeros, so a font must be loaded before any measuring. check_widths
 * turns the fit of each line into at most one warning.
 */
#include "tools/lesson/lesson_fit.h"

#include "platform/data_dirs.h"
#include "takorin/drill/drill.h"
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
// Past the first header, the big face and the small face's own header.
constexpr size_t SMALL_AT = 2 * FONT_HEADER_LENGTH + BIG_FACE_BYTES;

struct FontImage {
    std::vector<uint8_t> big = std::vector<uint8_t>(61500);
    std::vector<uint8_t> small = std::vector<uint8_t>(12500);
};
FontImage image;

} // namespace

// For the lesson a/b.txt the font looked for is a/takorin.fon. The installed path is returned
// without a look whether it is there; load_lesson_font finds that out.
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
        // The exact length is also the read limit, so a longer file is refused by read_regular and
        // known here by how the message begins: that wording and this test must change together.
        if (why.rfind("it is larger", 0) == 0)
            error = path + " is no font file of the program (more than " + std::to_string(length) +
                    " bytes)";
        else
            error =
                "cannot read the font file " + path + ": " + why + " (name one with --font FILE)";
        return false;
    }
    // Only a shorter file gets this far with a wrong length; the copies below would run past its
    // end.
    if (bytes.size() != length) {
        error = path + " is no font file of the program (" + std::to_string(bytes.size()) +
                " bytes, not " + std::to_string(length) + ")";
        return false;
    }
    std::copy_n(bytes.begin() + BIG_AT, BIG_FACE_BYTES, image.big.begin());
    std::copy_n(bytes.begin() + SMALL_AT, SMALL_FACE_BYTES, image.small.begin());
    return true;
}

namespace {

// The lesson's font in the program's font state while f runs; the program's own face is
// left as it was.
template <typename F> auto in_lesson_font(F f) {
    const FontState saved_font = font;
    font.pBig_font = image.big.data();
    font.pSmall_font = image.small.data();
    const auto result = f();
    font = saved_font;
    return result;
}

} // namespace

LineFit line_fit(const LessonLine& line) {
    const LineMeasure measure =
        in_lesson_font([&] { return measure_line(line.data(), static_cast<int>(line.size())); });
    // With no cut, a pen at 549 fits, while one from 550 to 555 misses the line end.
    LineFit fit;
    fit.last_x = measure.last_x;
    fit.cut = measure.cut;
    fit.cut_x = measure.cut_x;
    // A right key that leaves the pen at 550-555 is taken as "the line goes on", and the
    // next key is judged against the line end, which no key gives.
    fit.end_missed = fit.cut == 0 && fit.last_x >= model_limit && fit.last_x <= typing_slack;
    return fit;
}

bool made_line_sound(const LessonLine& line) {
    return in_lesson_font([&] { return sound_line(line.data(), static_cast<int>(line.size())); });
}

void check_widths(const std::vector<LessonLine>& lesson_lines, std::vector<Finding>& findings) {
    for (size_t n = 0; n < lesson_lines.size(); ++n) {
        const LineFit fit = line_fit(lesson_lines[n]);
        const int lineno = static_cast<int>(n) + 1;
        // A cut rules out end_missed, so a line gets one warning. Its column is the cut character
        // or, for a missed end, the last one: a line of 60 characters that ends at x 552 is
        // reported at column 60.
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
