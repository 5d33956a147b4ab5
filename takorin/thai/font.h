// The two bitmap typefaces of the font file and the metrics of the face in use.
#pragma once
#include "platform/files.h"

#include <cstdint>

namespace takorin {

struct FontState {
    uint8_t* pBig_font = nullptr;   // 61500-byte block, 61440 bytes of big-face bitmap
    uint8_t* pSmall_font = nullptr; // 12500-byte block, 12288 bytes of small-face bitmap
    uint8_t* pFont = nullptr;       // the face in use
    DOSFILE* filefont = nullptr;    // the font file while it is being read

    // Metrics of the face in use, set by Chang_font.
    int16_t charwide = 0;
    int16_t charwidebyte = 0;
    int16_t charhigh = 0;
    int16_t far_be_char = 0;
    int16_t Shift_down = 0;
    int16_t Shift_low = 0;
    int16_t Shift_up = 0;
    int16_t Shift_highest = 0;
    int16_t Shift_Front = 0;
    int16_t rear_20 = 0;
    uint16_t file_length = 0; // 62038 or 12886: past the signed 16-bit range
};
extern FontState font;

// Layout of "takorin.fon": a 598-byte header before each face bitmap. The delivered file is
// exactly the two sections long; any other length is refused by the loader.
constexpr int32_t FONT_HEADER_LENGTH = 598;
constexpr int32_t BIG_FACE_BYTES = 61440;   // 40 rows x 256 codes x 6 bytes
constexpr int32_t SMALL_FACE_BYTES = 12288; // 24 rows x 256 codes x 2 bytes
constexpr int32_t FONT_FILE_LENGTH = 2 * FONT_HEADER_LENGTH + BIG_FACE_BYTES + SMALL_FACE_BYTES;
static_assert(FONT_FILE_LENGTH == 74924);

// Selects the big face (iBig_font non-zero) or the small one; nothing when Chang is 0.
void Chang_font(int16_t iBig_font, int16_t Chang);

} // namespace takorin
