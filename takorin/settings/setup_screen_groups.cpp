// The settings screen's group cycle and the keys of each group.
#include "platform/console.h"
#include "platform/graphics.h"
#include "takorin/keys.h"
#include "takorin/settings/settings_file.h"
#include "takorin/settings/setup_screen.h"
#include "takorin/thai/line.h"

namespace takorin {

namespace {

// The digit pointers, as offsets from the panel's left edge.
constexpr int16_t digit_pointer[4] = {35, 70, 110, 145};

int16_t digit_pointer_x(int d) {
    return static_cast<int16_t>(setup.setx1 + digit_pointer[d]);
}

void show_digit() {
    const int d = setup.nowdigit;
    // Place 12 is none of the digit places 1-3, so boxdigit adds no shift: the offset passed is
    // already the box's own, 10 to the left of the pointer's. For minutes tens that is 110 - 10 =
    // 100.
    boxdigit(static_cast<int16_t>(digit_pointer[d] - 10), 80, setup.nodigit[d], 12);
}

// One colour group: the pointer under the chosen swatch steps with Left and Right, and by
// itself to the right every 5 seconds without a key; the title shows the chosen colour.
int16_t colour_group(int16_t& index, int16_t left, const uint16_t* colours, const char* title) {
    for (;;) {
        // Read anew on each pass, so a handled key restarts the 5 seconds.
        const pc_time_t begin = pc_time(nullptr);
        int key = 0;
        while (!kbhit()) {
            if (static_cast<uint16_t>(pc_time(nullptr) - begin) == 5) {
                key = scan::right;
                break;
            }
        }
        // A timed step leaves key at scan::right and skips this read; modal_key is called only
        // once kbhit has reported a key.
        if (key == 0) key = modal_key();
        if (key == ascii::tab) return 2;
        if (key == ascii::enter) return 1;
        if (key == ascii::esc) return 0;
        if (key == scan::left || key == scan::right) {
            // The old pointer is dimmed while index still gives its place; after the change that
            // place would be lost. Swatches lie 15 pixels apart: with left 170 and index 2 the
            // pointer stands at 200. index refers straight to the setting, so this loop undoes no
            // step on ESC.
            index1(static_cast<int16_t>(left + 15 * index), 353, DARKGRAY);
            if (key == scan::left)
                index = static_cast<int16_t>(index == 0 ? 7 : index - 1);
            else
                index = static_cast<int16_t>(index == 7 ? 0 : index + 1);
            index1(static_cast<int16_t>(left + 15 * index), 353, LIGHTRED);
        }
        rin_small(title, left, 293, static_cast<int16_t>(colours[index]));
    }
}

// One lever group (0 the layout's, 1 the sound's): Up sets it and Down clears it, and the
// layout's lever also takes Right and Left; the lever moves only when its state changes.
int16_t lever_group(int16_t& on, int16_t lever) {
    const bool sideways = lever == 0;
    for (;;) {
        const int key = modal_key();
        if (key == ascii::tab) return 2;
        if (key == ascii::enter) return 1;
        if (key == ascii::esc) return 0;
        if (key == scan::up || (sideways && key == scan::right)) {
            // The old state decides whether the lever has to move, so on is tested before it is
            // set.
            if (on == 0) dis_switch(1, lever);
            on = 1;
        } else if (key == scan::down || (sideways && key == scan::left)) {
            if (on != 0) dis_switch(0, lever);
            on = 0;
        }
    }
}

} // namespace

int16_t select() {
    using Handler = int16_t (*)();
    static constexpr Handler handler[5] = {settime1, setkey, setsound1, setrin, setpat};
    static constexpr int16_t pointer[5][2] = {
        {150, 235}, {335, 185}, {335, 250}, {150, 320}, {335, 320}};
    int group = 0;
    for (;;) {
        // The group just left gets its idle colour back. At group 0 that is group 4, since TAB
        // there gives (4 + 1) % 5 = 0; on opening, when no group has been left yet, the same line
        // merely paints group 4's pointer idle.
        const int before = group == 0 ? 4 : group - 1;
        index2(pointer[before][0], pointer[before][1], LIGHTGRAY);
        index2(pointer[group][0], pointer[group][1], LIGHTRED);
        const int16_t result = handler[group]();
        if (result != 2) return result;
        group = (group + 1) % 5;
    }
}

int16_t settime1() {
    // Only the pointer returns to hours tens on entry; the digits keep their values.
    setup.nowdigit = 0;
    index1(digit_pointer_x(0), 270, LIGHTRED);
    for (int d = 1; d < 4; ++d) index1(digit_pointer_x(d), 270, LIGHTGRAY);
    for (;;) {
        const int key = modal_key();
        // Bound anew on each pass, because Left and Right change nowdigit.
        int8_t& digit = setup.nodigit[setup.nowdigit];
        const bool minutes_tens = setup.nowdigit == 2;
        if (key == ascii::tab) return 2;
        if (key == ascii::esc) return 0;
        if (key == ascii::enter) {
            // ENTER in one of the other groups returns 1 without setting this.
            setup.time_entered = true;
            return 1;
        }
        if (key == scan::left || key == scan::right) {
            index1(digit_pointer_x(setup.nowdigit), 270, LIGHTGRAY);
            if (key == scan::left)
                setup.nowdigit = static_cast<int8_t>(setup.nowdigit == 0 ? 3 : setup.nowdigit - 1);
            else
                setup.nowdigit = static_cast<int8_t>(setup.nowdigit == 3 ? 0 : setup.nowdigit + 1);
            index1(digit_pointer_x(setup.nowdigit), 270, LIGHTRED);
        } else if (key == scan::up) {
            digit = static_cast<int8_t>(digit + 1);
            // Each digit wraps by itself, with no carry into its neighbour: 9 goes to 0, and
            // minutes tens goes from 5 to 0, which holds the minutes to 59 while the hours may
            // reach 99.
            if (digit > 9 || (minutes_tens && digit > 5)) digit = 0;
            show_digit();
        } else if (key == scan::down) {
            digit = static_cast<int8_t>(digit - 1);
            if (digit < 0) digit = minutes_tens ? 5 : 9;
            show_digit();
        } else if (key >= '0' && key <= '9') {
            // As minutes tens, 6 to 9 are ignored. An accepted digit leaves the pointer where it
            // is.
            if (minutes_tens && key > '5') continue;
            digit = static_cast<int8_t>(key - '0');
            show_digit();
        }
    }
}

int16_t setkey() {
    return lever_group(settings.kasam1, 0);
}

int16_t setsound1() {
    return lever_group(settings.soundon, 1);
}

int16_t setrin() {
    return colour_group(settings.color1, 170, SettingsState::color, setup.name[6]);
}

int16_t setpat() {
    return colour_group(settings.color2, 355, SettingsState::color22, setup.name[7]);
}

} // namespace takorin
