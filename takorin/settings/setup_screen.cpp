// The settings screen: its drawing, and trset1 which opens, runs and saves it.
#include "takorin/settings/setup_screen.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "takorin/analyzer/rome.h"
#include "takorin/screen/digits.h"
#include "takorin/screen/panels.h"
#include "takorin/screen/raster.h"
#include "takorin/screen/title.h"
#include "takorin/settings/settings_file.h"
#include "takorin/thai/line.h"

namespace takorin {

SetupState setup;

namespace {

// The hints, in the Thai code. The arrow hint keeps the word gap 0xA0 between its words.
const char tab_hint[] = "TAB \xD0\xB9\xC3\xDA\xE0\xC0\xB7\xA1\xC3\xD7\xE0\xBF";
const char arrow_hint[] = "\xC3\xD8\xA1\xC5\xC1\xA0\xD0\xC3\xDC\xCA\xA1\xC1\xCE\xC0\xA1\xCE\xC1";
// Twelve blanks leave room for "ENTER".
const char confirm_hint[] = "\xA1\xB2\xB9\xD7\xE0\xBF            "
                            "\xD0\xBC\xDC\xE0\xCA\xC0\xDC\xB7\xC0\xDD\xB7\xA1\xCE\xC1"
                            "\xD0\xC3\xDC\xCA\xA1\xC1\xCE\xC0\xA1\xCE\xC1";

// The lever's knob at row y: face, outer and inner raised frames.
void knob(int16_t y, int16_t color) {
    boxfill(355, y, 370, static_cast<int16_t>(y + 8), color);
    boxon(355, y, 15, 8);
    boxon(356, static_cast<int16_t>(y + 1), 13, 6);
}

} // namespace

void Init_name() {
    setup.name[0] = "\xA8.\xBF.";                                           // hours
    setup.name[1] = "\xB7\xCE\xB5\xDA";                                     // minutes
    setup.name[2] = "\xD0\xA1\xC6\xBF\xB1\xDA";                             // Kedmanee
    setup.name[3] = "\xB9\xDD\xB3\xB3\xD2\xA8\xB3\xD9";                     // Pattachote
    setup.name[4] = "\xD0\xB9\xD9\xB2\xD0\xC7\xDA\xC0\xA5";                 // sound on
    setup.name[5] = "\xB9\xD9\xB2\xD0\xC7\xDA\xC0\xA5";                     // sound off
    setup.name[6] = "\xCA\xDD\xA1\xC6\xC1\xBB\xDB\xA1\xBC\xD9\xBF\xBC\xE4"; // practice letters
    setup.name[7] = "\xCA\xDD\xA1\xC6\xC1\xB3\xE1\xB7\xD1\xB8\xB8";         // model letters
}

int16_t trset1(int16_t fileno) {
    setup.time_entered = false;
    Init_name();
    open_file();
    rome();
    shadowed_title(220, 20, 3, "SETUP PROGRAM", LIGHTBLUE);

    setup.setx1 = 140;
    setup.sety1 = 140;
    setup.setx2 = 500;
    setup.sety2 = 380;
    menu(setup.setx1, setup.sety1, static_cast<int16_t>(setup.setx2 - setup.setx1),
         static_cast<int16_t>(setup.sety2 - setup.sety1));

    rin_small(tab_hint, 165, 158, LIGHTBLUE);
    rin_small(arrow_hint, 165, 180, LIGHTGREEN);
    winbox(126, 377, 400, 60);
    rin_small(confirm_hint, 148, 400, LIGHTBLUE);
    rin_small("ENTER", 198, 400, LIGHTRED);

    const int16_t saved = select();
    if (saved == 1) {
        write_file(fileno);
        Read_setting();
    }
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setcolor(LIGHTGREEN);
    return saved;
}

void menu(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    winbox(x1, y1, x2, y2);
    boxpat1(x1, y1);
    boxpat2(x1, y1);

    rin_small(setup.name[0], 170, 200, LIGHTBLUE);
    rin_small(setup.name[1], 255, 200, LIGHTBLUE);
    for (int16_t i = 0; i < 4; ++i) boxdigit(25, 80, setup.nodigit[i], i);
    boxon(233, 232, 3, 3);
    boxon(233, 248, 3, 3);

    boxkey();
    boxsound();
    index1(175, 270, LIGHTRED);
    dis_switch(settings.kasam1 != 0, 0);
    dis_switch(settings.soundon != 0, 1);
    index1(static_cast<int16_t>(355 + 15 * settings.color2), 353, LIGHTRED);
    index1(static_cast<int16_t>(170 + 15 * settings.color1), 353, LIGHTRED);
}

namespace {

// A colour group of the window at (xx, yy): a dark-grey field up to (field_right,
// field_bottom), the title in black and over it in the chosen colour, a white frame from
// `left` and the eight swatches of the palette.
void colour_group(int16_t xx, int16_t yy, int left, int field_right, int field_bottom,
                  const char* title, const uint16_t (&palette)[8], int16_t chosen) {
    const auto x = [xx](int dx) { return static_cast<int16_t>(xx + dx); };
    const auto y = [yy](int dy) { return static_cast<int16_t>(yy + dy); };
    boxfill(x(left + 3), y(150), x(field_right), y(field_bottom), DARKGRAY);
    rin_small(title, x(left + 5), y(158), BLACK);
    setcolor(WHITE);
    rectangle(x(left), y(146), x(left + 125), y(225));
    for (int i = 0; i < 8; ++i) {
        const int16_t swatch = x(left + 5 + 15 * i);
        boxfill(swatch, y(180), static_cast<int16_t>(swatch + 10), y(210),
                static_cast<int16_t>(palette[i]));
        boxon(swatch, y(180), 10, 30);
    }
    rin_small(title, x(left + 5), y(153), chosen);
}

} // namespace

// The practice-letter colour group, with the swatches of `color`.
void boxpat1(int16_t xx, int16_t yy) {
    colour_group(xx, yy, 25, 147, 223, setup.name[6], SettingsState::color, settings.col1);
}

// The model-line colour group, with the swatches of `color22`.
void boxpat2(int16_t xx, int16_t yy) {
    colour_group(xx, yy, 210, 333, 222, setup.name[7], SettingsState::color22, settings.col2);
}

void boxdigit(int16_t x, int16_t y, int16_t num, int16_t place) {
    int16_t shift = 0;
    if (place == 1) shift = 35;
    if (place == 2) shift = 75;
    if (place == 3) shift = 110;
    const auto left = static_cast<int16_t>(setup.setx1 + x + shift);
    const auto top = static_cast<int16_t>(setup.sety1 + y);
    boxon(left, top, 30, 40);
    boxfill(static_cast<int16_t>(left + 2), static_cast<int16_t>(top + 2),
            static_cast<int16_t>(left + 28), static_cast<int16_t>(top + 38), LIGHTGRAY);
    digitalno(static_cast<int16_t>(left + 7), static_cast<int16_t>(top + 5), num, LIGHTRED);
}

namespace {

// A lever's raised slot from row top, its upper label in green and its lower one in red.
void lever_slot(int16_t top, const char* upper, const char* lower) {
    const auto y = [top](int dy) { return static_cast<int16_t>(top + dy); };
    rin_small(upper, 380, y(5), LIGHTGREEN);
    rin_small(lower, 380, y(35), LIGHTRED);
    boxon(350, top, 25, 50);
    boxfill(360, y(7), 363, y(43), BLACK);
}

} // namespace

void boxkey() {
    lever_slot(165, setup.name[2], setup.name[3]);
}

void boxsound() {
    lever_slot(230, setup.name[4], setup.name[5]);
}

// One pixel a step, 40 ms apart; the slot is painted black again behind the knob. Going up
// the knob is red, going down green; at rest it takes the colour of its label.
void dis_switch(int16_t up, int16_t sound) {
    const int16_t upper = sound ? 235 : 170;
    const int16_t lower = sound ? 268 : 202;
    int16_t y;
    if (up) {
        const int16_t slot_end = sound ? 265 : 200;
        for (y = lower; y > upper;) {
            setcolor(LIGHTGRAY);
            line(355, y + 8, 370, y + 8);
            if (y < slot_end)
                boxfill(360, static_cast<int16_t>(y + 8), 363, static_cast<int16_t>(y + 9), BLACK);
            --y;
            knob(y, LIGHTRED);
            delay(40);
        }
        knob(upper, LIGHTGREEN);
    } else {
        const int16_t slot_start = sound ? 238 : 173;
        for (y = upper; y < lower;) {
            setcolor(LIGHTGRAY);
            line(355, y, 370, y);
            line(355, y + 7, 370, y + 7);
            if (y > slot_start) boxfill(360, static_cast<int16_t>(y - 2), 363, y, BLACK);
            ++y;
            boxfill(356, y, 368, static_cast<int16_t>(y + 6), LIGHTGREEN);
            boxon(355, y, 15, 8);
            boxon(356, static_cast<int16_t>(y + 1), 13, 6);
            delay(40);
        }
        knob(lower, LIGHTRED);
    }
}

void index1(int16_t x, int16_t y, int16_t color) {
    setcolor(color);
    line(x + 4, y, x, y + 8);
    line(x, y + 8, x + 8, y + 8);
    line(x + 8, y + 8, x + 4, y);
    setfillstyle(SOLID_FILL, color);
    floodfill(x + 3, y + 3, color);
}

void index2(int16_t x, int16_t y, int16_t color) {
    setcolor(color);
    line(x, y, x, y + 8);
    line(x, y, x + 8, y + 4);
    line(x, y + 8, x + 8, y + 4);
    setfillstyle(SOLID_FILL, color);
    floodfill(x + 3, y + 3, color);
}

} // namespace takorin
