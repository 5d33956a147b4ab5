#include "takorin/settings/help.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "takorin/keys.h"
#include "takorin/screen/effects.h"
#include "takorin/screen/panels.h"
#include "takorin/thai/line.h"

namespace takorin {

namespace {

// The key-cap texts and their descriptions; the descriptions and the prompt are in the
// program's Thai code.
constexpr const char* butt[6] = {"ESC", "F1", "F9", "F10", " ~", "INS"};

constexpr const char* help[6] = {
    // ยกเลิกคำสั่ง menu จากปุ่ม F10
    "\xC0\xA1\xD0\xC3\xD9\xA1\xA3\xCF\xC7\xDD\xE0\xA5 menu \xA6\xCE\xA1\xB9\xD7\xE0\xBF F10",
    // คำอธิบายการใช้งานโปรแกรม
    "\xA3\xCF\xCA\xB6\xD9\xB8\xCE\xC0\xA1\xCE\xC1\xD3\xA8\xE1\xA5\xCE\xB7\xD2\xB9\xC1\xD1\xA1\xC1"
    "\xBF",
    // ปิด เปิด เสียงจากลำโพง (with a trailing blank)
    "\xB9\xD9\xB2 \xD0\xB9\xD9\xB2 \xD0\xC7\xDA\xC0\xA5\xA6\xCE\xA1\xC3\xCF\xD2\xBC\xA5 ",
    // เรียกให้ menu คำสั่งปรากฏ
    "\xD0\xC1\xDA\xC0\xA1\xD3\xC8\xE1 menu \xA3\xCF\xC7\xDD\xE0\xA5\xB9\xC1\xCE\xA1\xAD",
    // เปลี่ยนแป้นพิมพ์ ไทย หรือ อังกฤษ
    "\xD0\xB9\xC3\xDA\xE0\xC0\xB7\xD1\xB9\xE1\xB7\xBC\xD9\xBF\xBC\xE4 \xD4\xB5\xC0 "
    "\xC8\xC1\xDC\xCA "
    "\xCA\xDD\xA5\xA1\xC2\xC6",
    // หยุดโปรแกรม หรือ เริ่มฝึกพิมพ์ต่อ
    "\xC8\xC0\xD7\xB2\xD2\xB9\xC1\xD1\xA1\xC1\xBF \xC8\xC1\xDC\xCA \xD0\xC1\xD9\xE0\xBF\xBB\xDB\xA1"
    "\xBC\xD9\xBF\xBC\xE4\xB3\xE0\xCA",
};

// The keys the program's additions brought: F2, the progress screen (ความก้าวหน้า), and F3,
// the keyboard chart (ผังแป้นพิมพ์). They stand in a row of their own in the band above the
// first row, in smaller caps of the same kind, so that every row below stays where it was.
constexpr const char* added_butt[2] = {"F2", "F3"};
constexpr const char* added_help[2] = {
    "\xA3\xC4\xCE\xBF\xA1\xE1\xCE\xC4\xC8\xB7\xE1\xCE",  // ความก้าวหน้า
    "\xBA\xDD\xA5\xD1\xB9\xE1\xB7\xBC\xD9\xBF\xBC\xE4"}; // ผังแป้นพิมพ์

// กดปุ่มใด ๆ (with a trailing blank)
constexpr const char press[] = "\xA1\xB2\xB9\xD7\xE0\xBF\xD3\xB2 \xD5 ";

} // namespace

int16_t mainhelp(int16_t sound) {
    // A window grows from the centre (315, 290): windows and raised frames in turn, each
    // painting over the smaller ones.
    for (int k = 0; k <= 6; ++k) {
        const int d = 30 * k;
        const auto x = static_cast<int16_t>(315 - d), y = static_cast<int16_t>(290 - d),
                   size = static_cast<int16_t>(2 * d);
        if (k % 2 == 0) {
            winbox(x, y, size, size);
        } else {
            boxon(x, y, size, size);
        }
    }
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    if (sound != 0) sound0();
    for (int k = 0; k < 6; ++k) {
        const auto y = static_cast<int16_t>(150 + 50 * k);
        boxon(165, y, 30, 30);
        setcolor(YELLOW);
        outtextxy(k == 1 || k == 2 ? 173 : 169, y + 13, butt[k]);
        rin_small(help[k], 200, static_cast<int16_t>(y + 9), LIGHTGREEN);
    }
    for (int k = 0; k < 2; ++k) {
        const auto x = static_cast<int16_t>(165 + 160 * k);
        boxon(x, 124, 20, 20);
        setcolor(YELLOW);
        outtextxy(x + 2, 130, added_butt[k]);
        rin_small(added_help[k], static_cast<int16_t>(x + 26), 128, LIGHTGREEN);
    }
    rin_small(press, 200, 439, LIGHTRED);
    return static_cast<int16_t>(modal_key());
}

} // namespace takorin
