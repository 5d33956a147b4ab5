// The help screen and the about box: sound, and the one key that closes each.
#include "platform/console.h"
#include "takorin/screen/effects.h"
#include "takorin/settings/about.h"
#include "takorin/settings/help.h"
#include "takorin/thai/font.h"
#include "toolkit.h"

using namespace takorin;

namespace {

using namespace toolkit_test;

// Feeds scripted keystrokes to mainhelp and abouttr and checks the code each returns, then
// compares the help's speaker log with that of sound0 played alone. The fixture sets the font
// pointer after the base set-up and before any dialog draws. The blank buffer is static, so the
// pointer stays valid from one test to the next.
class Dialogs : public Screen {
  protected:
    void SetUp() override {
        Screen::SetUp();
        static std::vector<uint8_t> blank_face(12500);
        font.pSmall_font = blank_face.data(); // the texts' shapes do not matter here
    }
};

struct Key {
    const char* script;
    int help, about; // what each returns
};
const Key closing_keys[] = {
    {"Esc", 27, 27},   {"a", 'a', 'a'}, {"Enter", 13, 13},
    {"Down", 0x50, 0}, {"F1", 0x3B, 0}, {"Ins", 0x52, 0},
};

TEST_F(Dialogs, OneKeystrokeClosesEach) {
    for (const Key& k : closing_keys) {
        keys(k.script);
        EXPECT_EQ(mainhelp(0), k.help) << k.script;
        // A code still waiting here would mean the dialog read only part of the keystroke.
        EXPECT_EQ(kbhit(), 0) << k.script;
        keys(k.script);
        EXPECT_EQ(abouttr(170, 140, 470, 380), k.about) << k.script;
        EXPECT_EQ(kbhit(), 0) << k.script;
    }
}

TEST_F(Dialogs, HelpPlaysItsSoundOnlyWhenSoundsAreOn) {
    start_sound_log();
    keys("Esc");
    mainhelp(0);
    EXPECT_TRUE(sound_log().empty());
    start_sound_log();
    sound0();
    auto expected = sound_log();
    const long long start = expected.front().first;
    for (auto& e : expected) e.first -= start;
    start_sound_log();
    keys("Esc");
    // Times count from the opening, not from the first tone, so a pause before the sound would
    // fail the comparison.
    const long long opened = sim::elapsed_ms();
    mainhelp(1);
    auto played = sound_log();
    for (auto& e : played) e.first -= opened;
    EXPECT_EQ(played, expected);
}

} // namespace
