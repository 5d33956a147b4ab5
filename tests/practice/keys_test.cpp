// Keys of the practice loop, run end to end: a right and a wrong key with and without
// sound, the pause, the sound toggle, the quit dialog and every way out of the program.
#include "fixture.h"
#include "support/temp_dir.h"

#include <sstream>

using namespace fixture;

namespace {

int bells(const fs::path& log) {
    std::istringstream in(test_temp::read_file(log));
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.find(" bell") != std::string::npos;
    return n;
}

// The wrong-count box and the right-count box, each cleared before a count is drawn.
int wrong_ink(const sim::Screen& s) {
    return count(s, 199, 74, 306, 102, LIGHTRED);
}
int right_ink(const sim::Screen& s) {
    return count(s, 199, 14, 306, 47, YELLOW);
}

struct Sound {
    const char* what;
    bool sound_byte;
    const char* before; // keys before the lesson's "a" and a wrong "x"
    int bells;
};

class WrongKey : public ::testing::TestWithParam<Sound> {};

TEST_P(WrongKey, CrossCountAndBeepOnlyWithSound) {
    const Sound& c = GetParam();
    const std::string name = std::string("wrong_") + c.what;
    const auto dir = stage(name, ENGLISH, c.sound_byte);
    const auto log = dir / "sound.log";
    const std::string script = std::string("Esc wait 2 ") + c.before +
                               " a wait 0.1 shot right x wait 0.1 shot wrong Ctrl+Z Esc";
    ASSERT_EQ(run(dir, name, script, "--sound-log '" + log.string() + "'").status, 0);
    const auto right = shot(name, "right"), wrong = shot(name, "wrong");
    ASSERT_FALSE(right.empty());
    ASSERT_FALSE(wrong.empty());

    // The right key: counted, echoed on a cleared box, no cross.
    EXPECT_GT(right_ink(right), 20);
    EXPECT_EQ(wrong_ink(right), 0);
    EXPECT_EQ(count(right, 53, 34, 111, 81, MAGENTA), 0);
    EXPECT_EQ(count(right, 53, 34, 111, 81, LIGHTRED), 0);
    // The wrong key: the cross corner to corner, the count 1, the right count kept.
    for (auto [x, y] : {std::pair{53, 34}, {111, 81}, {111, 34}, {53, 81}})
        EXPECT_EQ(at(wrong, x, y), LIGHTRED) << x << "," << y;
    EXPECT_GT(wrong_ink(wrong), 20);
    EXPECT_EQ(area(wrong, 199, 14, 306, 47), area(right, 199, 14, 306, 47));
    EXPECT_EQ(bells(log), c.bells);
}

INSTANTIATE_TEST_SUITE_P(Cases, WrongKey,
                         ::testing::Values(Sound{"sound_on", true, "", 1},
                                           Sound{"sound_off", false, "", 0},
                                           Sound{"f9_off", true, "F9", 0},
                                           Sound{"f9_twice", true, "F9 F9", 1}),
                         [](const auto& p) { return std::string(p.param.what); });

// F9 flips the sign, the label and the key cap; twice gives the first state back.
TEST(SoundKey, F9TwiceReturns) {
    const auto f9 =
        play("f9", "Esc wait 2 shot on F9 wait 0.1 shot off F9 wait 0.1 shot on2 Ctrl+Z Esc");
    ASSERT_EQ(f9.result.status, 0);
    const auto on = f9.shot("on"), off = f9.shot("off"), on2 = f9.shot("on2");
    ASSERT_FALSE(on.empty());
    ASSERT_FALSE(off.empty());
    EXPECT_EQ(at(on, 443, 79), LIGHTRED); // the red dot in the ring
    EXPECT_EQ(at(on, 300, 416), LIGHTCYAN);
    EXPECT_EQ(at(on, 279, 422), LIGHTGRAY); // the F9 cap pressed
    EXPECT_EQ(at(off, 443, 79), BLACK);
    EXPECT_NE(at(off, 300, 416), LIGHTCYAN);
    EXPECT_EQ(at(off, 279, 422), WHITE); // raised
    EXPECT_EQ(area(on2, 250, 60, 470, 479), area(on, 250, 60, 470, 479));
}

// Ins: the Freeze sign and the pause box; any key brings back the Life sign and the screen.
TEST(Pause, FreezeThenLife) {
    const auto pausing =
        play("pause", "Esc wait 2 shot before Ins wait 0.2 shot pause x shot after Ctrl+Z Esc");
    ASSERT_EQ(pausing.result.status, 0);
    const auto before = pausing.shot("before"), pause = pausing.shot("pause"),
               after = pausing.shot("after");
    ASSERT_FALSE(pause.empty());
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(at(pause, 384, 80), LIGHTRED); // the Freeze triangle, point up
    EXPECT_GT(count(pause, 357, 93, 412, 104, YELLOW), 5);
    EXPECT_EQ(at(pause, 200, 240), LIGHTGRAY); // the pause box
    EXPECT_GT(count(pause, 240, 243, 440, 280, YELLOW), 50);
    EXPECT_EQ(at(pause, 540, 416), LIGHTRED); // the Pause label lit
    EXPECT_EQ(at(after, 384, 88), LIGHTCYAN); // the Life triangle, point down
    EXPECT_EQ(count(after, 355, 68, 413, 102, LIGHTRED), 0);
    // Above the function-key row all is as before; the Ins cap is raised again (its
    // label, and the Pause label now in the Small font, are drawn anew).
    EXPECT_EQ(area(after, 0, 0, 639, 404), area(before, 0, 0, 639, 404));
    EXPECT_EQ(at(after, 519, 422), WHITE);
    EXPECT_EQ(wrong_ink(after), 0); // the key that ends the pause is not practised
}

// The quit dialog gives back the screen under it, whatever was pressed in it.
TEST(QuitDialog, CancelAndEscRestoreTheScreen) {
    const auto quit = play("quit", "Esc wait 2 a shot before Esc wait 0.3 shot dialog Right Left "
                                   "Right Enter shot cancel Esc Left Esc shot esc Ctrl+Z Esc");
    ASSERT_EQ(quit.result.status, 0);
    const auto before = quit.shot("before"), dialog = quit.shot("dialog");
    ASSERT_FALSE(dialog.empty());
    EXPECT_EQ(at(dialog, 300, 240), MAGENTA); // the title plate
    EXPECT_GT(count(dialog, 270, 230, 400, 245, YELLOW), 50);
    EXPECT_EQ(at(dialog, 140, 416), LIGHTCYAN); // the Exit label lit
    // Above the function-key row the screen is back pixel for pixel; below it the Esc cap
    // is raised again (now labelled "ESC") and its label unlit.
    for (const char* closed : {"cancel", "esc"}) {
        const auto s = quit.shot(closed);
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(area(s, 0, 0, 639, 404), area(before, 0, 0, 639, 404)) << closed;
        EXPECT_EQ(at(s, 119, 422), WHITE);
        EXPECT_NE(at(s, 120, 416), LIGHTCYAN);
    }
}

// Every way out writes the current lesson, here the one NEXT moved to, into the settings
// file; the others of its bytes stay.
struct Way {
    const char* what;
    const char* keys;
    int status;
};

class WayOut : public ::testing::TestWithParam<Way> {};

TEST_P(WayOut, StoresTheLesson) {
    const Way& w = GetParam();
    const std::string name = std::string("exit_") + w.what;
    const auto dir = stage(name, ONE_LINE);
    // Enter on the only line ends the lesson; NEXT goes on to lesson 31.
    const std::string script =
        std::string("Esc wait 2 Enter wait 0.2 Right Enter wait 1 ") + w.keys;
    const auto r = run(dir, name, script, "--limit 20");
    EXPECT_EQ(r.status, w.status) << r.out;
    const std::vector<uint8_t> expected = {
        1, 1, 14, 15, 11, 8, w.status == 0 ? uint8_t{31} : ONE_LINE};
    EXPECT_EQ(settings_file(dir), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WayOut,
    ::testing::Values(Way{"ctrl_z", "Ctrl+Z wait 33 shot wall Esc", 0},
                      Way{"esc_ok", "Esc Enter Esc", 0},
                      Way{"esc_left_right_left_ok", "Esc Left Right Left Enter Esc", 0},
                      Way{"menu_last_item", "F10 Up Enter Enter Esc", 0}, Way{"close", "close", 0},
                      Way{"esc_cancel_stays", "Esc Right Enter", 124}),
    [](const auto& p) { return std::string(p.param.what); });

} // namespace

namespace {

// Every screen opened over the practice screen leaves no trace above the function-key row,
// and practice goes on where it stood.
TEST(Screens, LeaveNoTrace) {
    const char* const closed[] = {"f1", "f4", "f5", "f6", "f7", "f10"};
    const auto screens =
        play("screens", "Esc wait 2 a x shot before F1 CapsLock wait 0.3 shot caps_in_help Esc "
                        "shot f1 CapsLock F4 Esc shot f4 F5 Esc shot f5 F6 Space shot f6 F7 Esc "
                        "shot f7 F10 Esc shot f10 b shot typed Ctrl+Z Esc");
    ASSERT_EQ(screens.result.status, 0);
    const auto before = screens.shot("before");
    ASSERT_FALSE(before.empty());
    for (const char* name : closed) {
        const auto s = screens.shot(name);
        ASSERT_FALSE(s.empty()) << name;
        EXPECT_EQ(area(s, 0, 0, 639, 404), area(before, 0, 0, 639, 404)) << name;
    }
    // The lamps are repainted only by the practice loop's idle step.
    EXPECT_EQ(at(screens.shot("caps_in_help"), 415, 30), LIGHTGRAY);
    // "b" is the next right key: the right count moved on, the wrong count stayed.
    const auto typed = screens.shot("typed");
    EXPECT_NE(area(typed, 199, 14, 306, 47), area(before, 199, 14, 306, 47));
    EXPECT_EQ(area(typed, 199, 74, 306, 102), area(before, 199, 74, 306, 102));
    EXPECT_EQ(count(typed, 53, 34, 111, 81, LIGHTRED), 0);
}

} // namespace
