// The quit dialog and the exit sequence: the black wipe, the wall of logo tiles, the
// credits, the settings file with the current lesson, and the wait for a key.
#include "takorin/practice/exit_sequence.h"
#include "takorin/practice/scoreboard.h"
#include "takorin/record/journal.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/heap.h"
#include "takorin/keys.h"
#include "takorin/practice/tr3.h"
#include "takorin/screen/effects.h"
#include "takorin/screen/ornaments.h"
#include "takorin/screen/panels.h"
#include "takorin/settings/settings_file.h"
#include "takorin/thai/lesson.h"
#include "takorin/thai/line.h"

namespace takorin {

namespace {

// Credits of this re-creation; the cycling one is Thai ("thank you for practising").
const char credit_thai[] = "\xA2\xCA\xB8\xA3\xD7\xB1\xB5\xDA\xE0\xBB\xDB\xA1\xBC\xD9\xBF\xBC\xE4";
const char credit_name[] = "TAKORIN  keyboard trainer";
const char credit_team[] = "re-created by the Takorin team";
const char credit_free[] = "free software for every learner";
const char credit_bye[] = "Press any key to return to DOS";

// An area saved under a dialog; null when the memory could not be had, and then the area
// is simply not put back.
void* save_area(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    void* buffer = farmalloc(imagesize(left, top, right, bottom));
    if (buffer) getimage(left, top, right, bottom, buffer);
    return buffer;
}

void restore_area(int16_t left, int16_t top, void* buffer) {
    if (!buffer) return;
    putimage(left, top, buffer, COPY_PUT);
    farfree(buffer);
}

} // namespace

int16_t frameon(int16_t x1, int16_t y1) {
    setcolor(DARKGRAY);
    rectangle(x1 + 48, y1 + 48, x1 + 250, y1 + 73);
    setfillstyle(SOLID_FILL, MAGENTA);
    floodfill(x1 + 59, y1 + 59, DARKGRAY);
    setcolor(YELLOW);
    outtextxy(x1 + 53, y1 + 57, "END OF KEYBOARD TRAINER");
    setcolor(WHITE);
    line(x1 + 48, y1 + 48, x1 + 250, y1 + 48);
    line(x1 + 48, y1 + 48, x1 + 48, y1 + 73);
    return 0;
}

int16_t quitdos() {
    void* saved = save_area(170, 200, 470, 320);
    winbox(170, 200, 300, 120);
    frameon(170, 175);
    button1(243, 272);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setcolor(LIGHTCYAN);
    outtextxy(261, 280, "OK");
    outtextxy(347, 280, "CANCEL");
    button1(345, 272);

    int16_t selection = 1, answer = 0;
    for (;;) {
        while (!kbhit()) starxy(selection == 1 ? 278 : 378, 277);
        const int code = modal_key();
        if (code == scan::left) selection = 1;
        if (code == scan::right) selection = 2;
        if (code == ascii::enter) {
            answer = selection == 1 ? 1 : 0;
            break;
        }
        if (code == ascii::esc) {
            answer = 0;
            break;
        }
    }
    restore_area(170, 200, saved);
    return answer;
}

int16_t exitlogo(int16_t xx, int16_t yy) {
    draw_logo(xx, yy, 20, 60);
    setcolor(LIGHTRED);
    outtextxy(xx + 19, yy + 80, "EXIT TO DOS");
    return 0;
}

int16_t pfade(int16_t no) {
    if (no != 2) return 0;
    setcolor(BLACK);
    for (int i = 0; i < 240; ++i) {
        line(0, 240 + i, 639, 240 + i);
        line(0, 239 - i, 639, 239 - i);
    }
    return 0;
}

int16_t exitdos1() {
    record_end(practice_counts());
    uint16_t colour = 0;
    pfade(2);
    for (int16_t r = 0; r < 4; ++r) {
        for (int16_t c = 0; c < 6; ++c) {
            exitlogo(static_cast<int16_t>(17 + 101 * c), static_cast<int16_t>(40 + 101 * r));
            sfire();
        }
    }
    tsound();
    winbox(120, 95, 400, 295);
    rin_small(credit_name, 190, 190, YELLOW);
    rin_small(credit_team, 190, 240, YELLOW);
    rin_small(credit_free, 190, 290, BLUE);
    setcolor(BLACK);
    settextstyle(SMALL_FONT, HORIZ_DIR, 4);
    outtextxy(155, 370, "Thai and English typing");
    outtextxy(320, 370, "Kedmanee  Pattachote");
    write_fileb(static_cast<int16_t>(lesson.now_file));
    while (!kbhit()) {
        // The colour register holds four bits: the line runs through all 16 colours.
        rin_small(credit_thai, 190, 140, static_cast<int16_t>(colour & 0x0F));
        ++colour;
        rin_small(credit_bye, 180, 340, LIGHTRED);
        delay(250);
    }
    return 0;
}

} // namespace takorin
