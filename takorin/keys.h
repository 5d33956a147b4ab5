// The key codes the program reads.
//
// The practice loop reads the BIOS keystroke whole: a character code (0 for a key without
// a character) and a scan code. Every modal screen reads getch instead, which gives a key
// without a character as 0 followed by its scan code; the screens compare that second code
// in the same variable as characters (modal_key), so a scan code and the character of the
// same value act alike: "H" moves up as Up does, ">" chooses as F4 does.
#pragma once
#include "platform/console.h"

// Character codes.
namespace ascii {
constexpr int tab = 9;
constexpr int enter = 13;
constexpr int ctrl_z = 26;
constexpr int esc = 27;
constexpr int space = 32; // also the first code the practice loop practises
} // namespace ascii

// Scan codes.
namespace scan {
constexpr int esc = 0x01;
constexpr int f1 = 0x3B;
constexpr int f4 = 0x3E;
constexpr int f5 = 0x3F;
constexpr int f6 = 0x40;
constexpr int f7 = 0x41;
constexpr int f8 = 0x42;
constexpr int f9 = 0x43;
constexpr int f10 = 0x44;
constexpr int home = 0x47;
constexpr int up = 0x48;
constexpr int left = 0x4B;
constexpr int right = 0x4D;
constexpr int down = 0x50;
constexpr int ins = 0x52;
// The numeric keypad, Home/7 to Del/point: with Num Lock on these keys give characters,
// which are practised without the Thai layout.
constexpr int keypad_first = 0x47;
constexpr int keypad_last = 0x53;
} // namespace scan

// One key of a modal screen: its character, or for a key without one its scan code.
inline int modal_key() {
    const int c = getch();
    return c == 0 ? getch() : c;
}
