// The key codes the program reads.
//
// The practice loop reads the BIOS keystroke whole: a character code (0 for a key without
// a character) and a scan code. Every modal screen reads getch instead, which gives a key
// without a character as 0 followed by its scan code; the screens compare that second code
// in the same variable as characters (modal_key), so a scan code and the character of the
// same value act alike: "H" moves up as Up does, ">" chooses as F4 does.
#pragma once
#include "platform/console.h"

namespace takorin {

// Character codes.
namespace ascii {
enum : int {
    tab = 9,
    enter = 13,
    ctrl_z = 26,
    esc = 27,
    space = 32, // also the first code the practice loop practises
};
} // namespace ascii

// Scan codes.
namespace scan {
enum : int {
    esc = 0x01,
    f1 = 0x3B,
    f2 = 0x3C,
    f3 = 0x3D,
    f4 = 0x3E,
    f5 = 0x3F,
    f6 = 0x40,
    f7 = 0x41,
    f8 = 0x42,
    f9 = 0x43,
    f10 = 0x44,
    home = 0x47,
    up = 0x48,
    left = 0x4B,
    right = 0x4D,
    down = 0x50,
    ins = 0x52,
    // The numeric keypad, Home/7 to Del/point: with Num Lock on these keys give characters,
    // which are practised without the Thai layout.
    keypad_first = 0x47,
    keypad_last = 0x53,
};
} // namespace scan

// One key of a modal screen: its character, or for a key without one its scan code.
inline int modal_key() {
    const int c = getch();
    return c == 0 ? getch() : c;
}

} // namespace takorin
