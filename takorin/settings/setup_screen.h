// The settings screen "SETUP PROGRAM": practice time, keyboard layout, sound and the two
// letter colours, in five groups visited in turn with TAB.
#pragma once
#include <cstdint>

namespace takorin {

struct SetupState {
    // The practice time being edited: hours tens, hours units, minutes tens, minutes
    // units. Kept from one opening to the next for the whole run, ESC or not.
    int8_t nodigit[4] = {0, 0, 0, 5};
    int8_t nowdigit = 0; // the digit under the pointer, 0-3
    // ENTER left the time group on this opening: the practice takes its time from the digits.
    bool time_entered = false;

    // The panel, set on every opening.
    int16_t setx1 = 140, sety1 = 140, setx2 = 500, sety2 = 380;

    // The Thai labels of the panel, set on every opening by Init_name.
    const char* name[8] = {};
};
extern SetupState setup;

// The screen; fileno is stored as the current lesson when ENTER saves. 1 saved, 0 ESC.
// The practice time it leaves to the practice (time_entered).
int16_t trset1(int16_t fileno);
void Init_name();
// The group cycle: 1 for ENTER, 0 for ESC.
int16_t select();
// The groups: 2 TAB (next group), 1 ENTER, 0 ESC.
int16_t settime1();
int16_t setkey();
int16_t setsound1();
int16_t setrin();
int16_t setpat();

void menu(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void boxpat1(int16_t xx, int16_t yy);
void boxpat2(int16_t xx, int16_t yy);
// A time digit box: x, y from the panel origin; place 1-3 shifts it to that digit's place
// (any other value leaves it at x).
void boxdigit(int16_t x, int16_t y, int16_t num, int16_t place);
void boxkey();
void boxsound();
// Runs a lever to its upper (up 1) or lower (up 0) rest; sound 1 the sound switch.
void dis_switch(int16_t up, int16_t sound);
// Pointer triangles, upward (index1) and right-pointing (index2), outlined and filled.
void index1(int16_t x, int16_t y, int16_t color);
void index2(int16_t x, int16_t y, int16_t color);

} // namespace takorin
