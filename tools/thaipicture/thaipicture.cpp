// Draws composed Thai and English text with the glyph engine and the delivered font file, the
// way the practice screen drives it, and saves the screens as PNG files to be looked at.
//
//   takorin-thaipicture FONT_FILE OUTPUT_PREFIX
//
// writes OUTPUT_PREFIX-big.png (words in the big face), OUTPUT_PREFIX-small.png (the small
// face) and OUTPUT_PREFIX-set.png (the big face's letters and marks).
#include "platform/sim/png.h"
#include "platform/vga_memory.h"
#include "takorin/screen/raster.h"
#include "takorin/thai/font.h"
#include "takorin/thai/glyph.h"
#include "takorin/thai/unicode_map.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace takorin;

namespace {

// UTF-8 text -> Thai code; characters without a Thai code are dropped.
std::vector<uint8_t> thai(const std::string& utf8) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        char32_t cp = b;
        size_t n = 1;
        if (b >= 0xF0) {
            cp = b & 0x07u;
            n = 4;
        } else if (b >= 0xE0) {
            cp = b & 0x0Fu;
            n = 3;
        } else if (b >= 0xC0) {
            cp = b & 0x1Fu;
            n = 2;
        }
        for (size_t k = 1; k < n && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
        i += n;
        const int code = unicode_to_thai(cp);
        if (code >= 0) out.push_back(static_cast<uint8_t>(code));
    }
    return out;
}

// One line as the practice screen draws a lesson line: the pen reset at the line's left x
// (what the last base left for the marks goes on), the neighbours of each character handed
// to the engine.
void line(const std::string& utf8, int16_t x, int16_t y, int16_t color) {
    static Pen pen;
    const auto text = thai(utf8);
    pen.char_x = x;
    pen.rear_char = 0;
    pen.chlevel0 = 0;
    select_raster_color(color);
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t front = i + 1 < text.size() ? text[i + 1] : 0;
        const uint8_t rear = i > 0 ? text[i - 1] : 0;
        pen = Dis_char(pen, text[i], rear, front, y, color);
    }
}

// A blank dark-grey page with the big (1) or the small (0) face chosen.
void fresh_page(int16_t big) {
    vga::reset();
    boxfill(0, 0, 639, 479, 8);
    Chang_font(big, 1);
}

// A page of six lines in the big face, about as far apart as the lesson lines, each in its
// colour.
void big_page(const char* const (&lines)[6], const int16_t (&colors)[6]) {
    static const int16_t y[6] = {30, 110, 190, 270, 350, 420};
    fresh_page(1);
    for (int i = 0; i < 6; ++i) line(lines[i], 30, y[i], colors[i]);
}

bool save(const std::string& path) {
    if (sim::write_png(path, sim::capture_screen())) return true;
    std::fprintf(stderr, "takorin-thaipicture: cannot write %s\n", path.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: takorin-thaipicture FONT_FILE OUTPUT_PREFIX\n");
        return 2;
    }
    std::FILE* f = std::fopen(argv[1], "rb");
    if (!f) {
        std::fprintf(stderr, "takorin-thaipicture: cannot open %s\n", argv[1]);
        return 1;
    }
    std::vector<uint8_t> file(FONT_FILE_LENGTH);
    const size_t got = std::fread(file.data(), 1, file.size(), f);
    std::fclose(f);
    if (got != file.size()) {
        std::fprintf(stderr, "takorin-thaipicture: %s is too short\n", argv[1]);
        return 1;
    }
    std::vector<uint8_t> big(61500), small(12500);
    std::copy_n(file.begin() + FONT_HEADER_LENGTH, BIG_FACE_BYTES, big.begin());
    std::copy_n(file.begin() + 2 * FONT_HEADER_LENGTH + BIG_FACE_BYTES, SMALL_FACE_BYTES,
                small.begin());
    font.pBig_font = big.data();
    font.pSmall_font = small.data();
    const std::string prefix = argv[2];

    // The big face, as on the model and typing lines.
    big_page({"น้ำ ที่ กี่ ปี ฟ้า ไม้ ผู้", "ป้า ฝั่ง เกี๊ยว ญี่ปุ่น", "สิ่ง กำ ค่ำ ป่ำ ปั้น ฟื้น", "ฉันรักเมืองไทย",
              "Typing 123 ๑๒๓", "พี่น้องจ๋า ฎีกา"},
             {15, 15, 14, 11, 10, 15});
    bool ok = save(prefix + "-big.png");

    // The small face, as on the following line and the screen texts.
    fresh_page(0);
    const char* lines[] = {
        "น้ำ ที่ กี่ ปี ฟ้า ไม้ ผู้ ป้า ฝั่ง เกี๊ยว ญี่ปุ่น สิ่ง กำ ค่ำ ป่ำ ปั้น ฟื้น",
        "ภาษาไทยเป็นภาษาที่สวยงาม เด็กๆ ชอบไปโรงเรียนทุกวัน",
        "กขคฆงจฉชซฌญฎฏฐฑฒณดตถทธนบปผฝพฟภมยรฤลวศษสหฬอฮ",
        "ะ า ำ เ แ โ ใ ไ ๆ ฯ กุ กู กิ กี กึ กื กั กํ ก็ ก่ ก้ ก๊ ก๋ ก์",
        "๐๑๒๓๔๕๖๗๘๙ 0123456789",
        "The quick brown fox jumps over the lazy dog.",
        "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG!",
        "Press any key to continue ... (F1) [help] {50%} @#$&*",
        "ผู้ใหญ่ลี ตีกลอง ประชุมลูกบ้าน ฝนตกฟ้าร้อง",
    };
    int16_t y = 20;
    for (const char* text : lines) {
        line(text, 30, y, 15);
        y = static_cast<int16_t>(y + 40);
    }
    line("๑. เลือกบทเรียน   ๒. ตั้งค่า   ๓. ออกจากโปรแกรม", 30, y, 14);
    ok = save(prefix + "-small.png") && ok;

    // The big face's letters one by one, and every mark on ก.
    big_page({"กขคฆงจฉชซฌญฎฏฐฑ", "ฒณดตถทธนบปผฝพฟภ", "มยรฤลวศษสหฬอฮ",
              "ะ า ำ เ แ โ ใ ไ ๆ ฯ ๐๑๒๓๔๕๖๗๘๙", "กุกูกิกีกึกืกักํก็ก่ก้ก๊ก๋ก์", "ปุปิปั่ฟี้ฝึ๊ปําฟ็ป๋ป์ปู่ฐุญู"},
             {15, 15, 15, 14, 11, 10});
    ok = save(prefix + "-set.png") && ok;
    return ok ? 0 : 1;
}
