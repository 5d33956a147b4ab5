// The BIOS keyboard every backend shares: 16 keystrokes of type-ahead in order, a full
// buffer that drops a key with a beep, and the lock states its keys switch.
#include "platform/keymap.h"
#include "platform/sim/sim.h"
#include "support/temp_dir.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

constexpr keymap::Key SCROLL_LOCK_KEY = 0x46, INS = keymap::EXTENDED | 0x52;

// The bells the simulated speaker logged while f ran.
template <typename F> int bells_during(F f) {
    sim::reset();
    const std::filesystem::path log = test_temp::fresh_dir("keyboard") / "sound.log";
    sim::machine.sound_log = std::fopen(log.c_str(), "w");
    f();
    std::fclose(sim::machine.sound_log);
    sim::machine.sound_log = nullptr;
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int bells = 0;
    for (size_t at = text.find("bell"); at != std::string::npos; at = text.find("bell", at + 1))
        ++bells;
    return bells;
}

// The keystroke of the US key that types c.
uint16_t stroke_of(char c) {
    return *keymap::keystroke(keymap::key_for_char(c)->key, 0);
}

TEST(BiosKeyboard, HoldsSixteenInOrderAndDropsTheRestWithABeep) {
    keymap::Keyboard keyboard;
    const std::string typed = "abcdefghijklmnopqrst";
    int stored = 0;
    const int bells = bells_during([&] {
        for (char c : typed) stored += keymap::press(keyboard, keymap::key_for_char(c)->key, false);
    });
    EXPECT_EQ(stored, 16);
    EXPECT_EQ(bells, 4);
    for (char c : typed.substr(0, 16)) EXPECT_EQ(keymap::take(keyboard), stroke_of(c)) << c;
    EXPECT_FALSE(keymap::waiting(keyboard));
    EXPECT_EQ(keymap::take(keyboard), 0); // nothing to take: nothing made up
    EXPECT_EQ(keyboard.count, 0);

    // Round the end of the ring: the oldest still comes first.
    for (char c : std::string("uvwxyz")) ASSERT_TRUE(keymap::put(keyboard, stroke_of(c)));
    EXPECT_EQ(keymap::take(keyboard), stroke_of('u'));
    for (int i = 0; i < 11; ++i) ASSERT_TRUE(keymap::put(keyboard, stroke_of('0')));
    EXPECT_FALSE(keymap::put(keyboard, stroke_of('1')));
    for (char c : std::string("vwxyz")) EXPECT_EQ(keymap::take(keyboard), stroke_of(c)) << c;
}

TEST(BiosKeyboard, ScrollLockAndInsSwitchOnAPressNotOnARepeat) {
    struct Case {
        keymap::Key key;
        bool repeat;
        uint8_t flags_after;
        int stored;
    };
    const Case cases[] = {
        {SCROLL_LOCK_KEY, false, keymap::SCROLL_LOCK, 0}, // a lock key stores nothing
        {SCROLL_LOCK_KEY, true, 0, 0},
        {INS, false, keymap::INSERT, 1},
        {INS, true, 0, 1}, // held: it repeats its keystroke, the state stays
    };
    for (const Case& c : cases) {
        keymap::Keyboard keyboard;
        bells_during([&] { keymap::press(keyboard, c.key, c.repeat); });
        EXPECT_EQ(keyboard.flags, c.flags_after) << c.key << " repeat " << c.repeat;
        EXPECT_EQ(keyboard.count, c.stored) << c.key << " repeat " << c.repeat;
    }
    // Ins switches its state even when the buffer has no room for its keystroke.
    keymap::Keyboard full;
    for (int i = 0; i < keymap::Keyboard::SIZE; ++i) keymap::put(full, stroke_of('a'));
    EXPECT_EQ(bells_during([&] { keymap::press(full, INS, false); }), 1);
    EXPECT_EQ(full.flags, keymap::INSERT);
}

} // namespace
