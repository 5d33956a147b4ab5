// The start screen: the help over the practice screen, then the practice screen with the
// real lock states, the practice time and the lesson's language; and the same run twice.
#include "fixture.h"
#include "support/temp_dir.h"

#include <sstream>

using namespace fixture;

namespace {

const char* const start_script =
    "NumLock wait 0.5 shot help Esc wait 3 shot start a wait 0.1 shot typed Ctrl+Z Esc";

TEST(StartScreen, LampsCountdownAndLanguage) {
    const auto dir = stage("start", THAI);
    ASSERT_EQ(run(dir, "start", start_script).status, 0);
    const auto help = shot("start", "help");
    const auto s = shot("start", "start");
    ASSERT_FALSE(help.empty());
    ASSERT_FALSE(s.empty());

    // The help window covers the practice text area; the lamps are still drawn lit.
    EXPECT_EQ(at(help, 320, 240), LIGHTGRAY);
    EXPECT_EQ(at(help, 415, 30), YELLOW);

    // Lamps repainted from the lock states: Num Lock on, Caps and Scroll off.
    EXPECT_EQ(at(s, 375, 30), LIGHTRED);
    EXPECT_EQ(at(s, 415, 30), LIGHTGRAY);
    EXPECT_EQ(at(s, 455, 30), LIGHTGRAY);

    // The countdown reads 00:05: each digit is what a fresh drawing of it gives.
    const auto fresh = drawn_over(s, [] {
        countdown_digit(20, 0);
        countdown_digit(45, 0);
        countdown_digit(577, 0);
        countdown_digit(602, 5);
    });
    EXPECT_EQ(area(fresh, 0, 420, 639, 479), area(s, 0, 420, 639, 479));
    EXPECT_GT(count(s, 602, 435, 618, 465, LIGHTRED), 0);

    // A Thai lesson: the sign says THA (yellow on its sunken box) and T/E is lit.
    EXPECT_GT(count(s, 68, 19, 96, 32, YELLOW), 10);
    EXPECT_EQ(at(s, 80, 18), BLACK);
    EXPECT_EQ(at(s, 462, 417), LIGHTCYAN);
    // Nothing typed yet: the key echo box still shows the magenta square.
    EXPECT_EQ(at(s, 80, 60), MAGENTA);
    // The practice text area came back from under the help.
    EXPECT_EQ(at(s, 320, 250), DARKGRAY);

    // "a" is ฟ on Kedmanee, the lesson's first letter: counted right, the echo box cleared.
    const auto typed = shot("start", "typed");
    ASSERT_FALSE(typed.empty());
    EXPECT_GT(count(typed, 199, 14, 306, 47, YELLOW), 20);
    EXPECT_EQ(count(typed, 199, 74, 306, 102, LIGHTRED), 0);
    EXPECT_EQ(count(typed, 53, 34, 111, 81, MAGENTA), 0);
}

// The help names F2 and F3 in a row of their own above the six rows it always had, which
// stay where they were: small caps with their names in yellow, the descriptions in green,
// all of it between the window's top and the first row.
TEST(StartScreen, TheHelpNamesF2AndF3InARowOfItsOwn) {
    const auto dir = stage("help_rows", THAI);
    ASSERT_EQ(run(dir, "help_rows", "wait 0.5 shot help Esc Ctrl+Z Esc").status, 0);
    const auto help = shot("help_rows", "help");
    ASSERT_FALSE(help.empty());
    for (int k = 0; k < 6; ++k) {
        const int y = 150 + 50 * k;
        EXPECT_EQ(at(help, 170, y), WHITE) << k; // the cap's raised frame
        EXPECT_GT(count(help, 167, y + 12, 193, y + 21, YELLOW), 5) << k;
        EXPECT_GT(count(help, 200, y, 480, y + 30, LIGHTGREEN), 100) << k;
    }
    EXPECT_GT(count(help, 200, 436, 300, 462, LIGHTRED), 100); // the prompt
    for (const int x : {165, 325}) {
        EXPECT_EQ(at(help, x + 5, 124), WHITE) << x;
        EXPECT_GT(count(help, x + 2, 129, x + 18, 138, YELLOW), 10) << x;
        EXPECT_GT(count(help, x + 26, 118, x + 150, 146, LIGHTGREEN), 100) << x;
    }
    EXPECT_EQ(count(help, 150, 145, 480, 148, LIGHTGRAY), (480 - 150 + 1) * 4);
}

TEST(StartScreen, EnglishLessonSaysEng) {
    const auto dir = stage("start_eng", ENGLISH);
    ASSERT_EQ(run(dir, "start_eng", "Esc wait 3 shot start Ctrl+Z Esc").status, 0);
    const auto s = shot("start_eng", "start");
    ASSERT_FALSE(s.empty());
    EXPECT_GT(count(s, 68, 19, 96, 32, YELLOW), 10);
    EXPECT_EQ(at(s, 80, 18), WHITE);
    EXPECT_EQ(at(s, 375, 30), LIGHTGRAY);
    EXPECT_NE(at(s, 462, 417), LIGHTCYAN);
}

// Virtual time and scripted keys: the same script gives the same pictures, byte for byte.
TEST(Runner, SameScriptSamePictures) {
    const std::string script =
        "Esc wait 2 \"abx\" wait 1.5 shot typed F5 wait 0.5 shot graphs Esc Ctrl+Z Esc";
    std::string first[2];
    for (int i = 0; i < 2; ++i) {
        const auto dir = stage("twice", ENGLISH);
        ASSERT_EQ(
            run(dir, "twice", script, "--final '" + (shots("twice") / "final.png").string() + "'")
                .status,
            0);
        first[i] = test_temp::read_file(shots("twice") / "typed.png") +
                   test_temp::read_file(shots("twice") / "graphs.png") +
                   test_temp::read_file(shots("twice") / "final.png");
    }
    EXPECT_FALSE(first[0].empty());
    EXPECT_EQ(first[0], first[1]);
}

} // namespace

namespace {

// Without VGA: the message on a line of its own, status 0, no file touched.
TEST(StartUp, WithoutGraphics) {
    const auto dir = stage("no_vga", THAI);
    const auto before = settings_file(dir);
    const auto r = run(dir, "no_vga", "Esc", "--no-vga");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("graphic not avaiable on this computer\n"), std::string::npos) << r.out;
    EXPECT_EQ(settings_file(dir), before);
}

// The start-up effect and the exit wall's effects play with sounds off as well.
TEST(StartUp, EffectsPlayWithSoundsOff) {
    auto tones = [](const std::string& name, const std::string& keys) {
        const auto dir = stage(name, ENGLISH, false);
        const auto log = dir / "sound.log";
        run(dir, name, keys, "--limit 1 --sound-log '" + log.string() + "'");
        std::istringstream in(test_temp::read_file(log));
        int n = 0;
        for (std::string at_ms, hz; in >> at_ms >> hz;) n += hz != "0" && hz != "bell";
        return n;
    };
    const int start = tones("quiet_start", "Esc wait 2");
    const int with_exit = tones("quiet_exit", "Esc wait 2 Ctrl+Z wait 30 Esc");
    EXPECT_GT(start, 10);
    EXPECT_GT(with_exit, start + 24);
}

} // namespace
