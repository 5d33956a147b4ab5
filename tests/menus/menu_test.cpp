// The command menu, the lesson catalogue's way in and out, and the pause box, over the
// practice screen, run in-process.
#include "fixture.h"

#include "platform/graphics.h"
#include "platform/heap.h"
#include "platform/program.h"
#include "platform/sim/png.h"
#include "takorin/catalogue/catalogue.h"
#include "takorin/practice/lines.h"
#include "takorin/practice/menu.h"
#include "takorin/practice/scoreboard.h"
#include "takorin/practice/timer.h"
#include "takorin/practice/tr3.h"
#include "takorin/screen/box256.h"
#include "takorin/screen/screen_save.h"
#include "takorin/settings/setup_screen.h"
#include "takorin/thai/lesson.h"
#include "takorin/thai/line.h"

#include <array>
#include <tuple>

using namespace takorin;

namespace {

// What practice holds between two keys: where the lesson stands and what was counted.
auto practice_state() {
    return std::tuple(lines.Cur_pointer, lines.Cur_pointer1, lines.Cur, lines.pen.char_x,
                      lines.pen.chlevel0, lines.pen.rear_char, lines.pen.rear20, lines.pen.ch_high1,
                      score.kcount, score.kcount1, lesson.now_file, lesson.countline, timer.min1,
                      timer.min2, timer.timesec);
}

class MenuTest : public ScreenTest {
  protected:
    // The practice screen with three right keys typed and some counts.
    void SetUp() override {
        ScreenTest::SetUp();
        write_settings({1, 1, 14, 15, 11, 8, 5}); // lesson 5, sound on
        practice_screen();
        for (int i = 0; i < 3; ++i) rin_big(lesson.pPattern[lines.Cur_pointer], 1);
        score.kcount = 3;
        score.kcount1 = 2;
        timer.min2 = 2; // the countdown has run a little
    }
};

struct Closing {
    const char* what;
    const char* keys;
};

class MenuCloses : public MenuTest, public ::testing::WithParamInterface<Closing> {};

// Leaving the menu without a restart gives back the practice screen as it was.
TEST_P(MenuCloses, ScreenReturns) {
    const auto before = sim::capture_screen();
    const auto state = practice_state();
    keys(GetParam().keys);
    EXPECT_EQ(trmenu(), 0);
    EXPECT_EQ(differing_pixels(before, sim::capture_screen()), 0u);
    EXPECT_EQ(practice_state(), state);
    EXPECT_EQ(screen_save.gbuffer1, nullptr); // the save was put back and released
}

INSTANTIATE_TEST_SUITE_P(
    Ways, MenuCloses,
    ::testing::Values(Closing{"esc", "Esc"}, Closing{"quit_cancel", "Up Enter Right Enter"},
                      Closing{"quit_esc", "Up Enter Esc"}, Closing{"lessons_esc", "F4 Esc"},
                      Closing{"settings_esc", "F7 Esc"}, Closing{"about", "F6 Space"},
                      Closing{"about_by_at_sign", "@ Space"}, Closing{"analyzer", "F5 Esc"},
                      Closing{"analyzer_by_question_mark", "? Enter"}),
    [](const ::testing::TestParamInfo<Closing>& p) { return p.param.what; });

struct Choice {
    const char* what;
    const char* keys;
    int result;
    int lesson_after; // the lesson chosen, or -1 when none is
};

class MenuChoice : public MenuTest, public ::testing::WithParamInterface<Choice> {};

TEST_P(MenuChoice, Result) {
    const Choice& c = GetParam();
    if (c.lesson_after >= 0) { ASSERT_NE(lesson.now_file, c.lesson_after); }
    keys(c.keys);
    EXPECT_EQ(trmenu(), c.result);
    if (c.lesson_after >= 0) { EXPECT_EQ(lesson.now_file, c.lesson_after); }
}

// The quit item, reached by the arrows wrapping round, ends with 6 after OK; down on item 6
// comes back to item 1, the lesson catalogue, where Enter picks lesson 0; > opens the
// catalogue too.
INSTANTIATE_TEST_SUITE_P(
    Items, MenuChoice,
    ::testing::Values(Choice{"up_on_item_1_is_item_6", "Up Enter Enter", 6, -1},
                      Choice{"down_to_item_6", "Down Down Down Down Down Enter Enter", 6, -1},
                      Choice{"P_is_down", "P P P P P Enter Enter", 6, -1},
                      Choice{"H_is_up", "H Enter Enter", 6, -1},
                      Choice{"down_on_item_6_is_item_1", "Up Down Enter Enter", 0, 0},
                      Choice{"greater_than_opens_the_lessons", "> Right Enter", 0, 10}),
    [](const ::testing::TestParamInfo<Choice>& p) { return p.param.what; });

TEST_F(MenuTest, LetterAOpensTheSettings) {
    keys("A 7 Esc");
    EXPECT_EQ(trmenu(), 0);
    EXPECT_EQ(setup.nodigit[0], 7); // typed on the settings screen
}

// A chosen lesson starts from its beginning with the counts and the countdown reset.
TEST_F(MenuTest, ChosenLessonRestartsPractice) {
    keys("Enter Right Right Right Down Down Down Down Enter");
    EXPECT_EQ(trmenu(), 0);
    EXPECT_EQ(lesson.now_file, 34);
    EXPECT_STREQ(lesson.file_name, "10tr_eng.txt");
    EXPECT_EQ(lines.Cur_pointer, 0);
    EXPECT_EQ(score.kcount, 0);
    EXPECT_EQ(score.kcount1, 0);
    EXPECT_EQ(timer.min2, timer.min22);
    EXPECT_EQ(screen_save.gbuffer1, nullptr);
}

TEST_F(MenuTest, RestartItem) {
    const uint16_t current = lesson.now_file;
    keys("F8");
    EXPECT_EQ(trmenu(), 0);
    EXPECT_EQ(lesson.now_file, current);
    EXPECT_EQ(lines.Cur_pointer, 0);
    EXPECT_EQ(score.kcount, 0);
    EXPECT_EQ(timer.min2, timer.min22);
    EXPECT_EQ(screen_save.gbuffer1, nullptr);
}

struct Restart {
    const char* what;
    const char* keys;
    bool save_fails; // the menu's screen save gets no memory: its message takes a key
};

class MenuRestart : public MenuTest, public ::testing::WithParamInterface<Restart> {};

// The menu's restart leaves the lesson's first line to type, as a restart from there would,
// also when the screen could not be saved and is drawn afresh before the restart.
TEST_P(MenuRestart, ShowsTheFirstLine) {
    if (GetParam().save_fails)
        sim::machine.fail_alloc = static_cast<unsigned>(heap_allocations() + 1);
    keys(GetParam().keys);
    EXPECT_EQ(trmenu(), 0);
    const auto after = sim::capture_screen();
    const auto state = practice_state();
    restart_practice();
    EXPECT_EQ(area(after, 15, 140, 626, 383), area(sim::capture_screen(), 15, 140, 626, 383));
    EXPECT_EQ(practice_state(), state);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, MenuRestart,
    ::testing::Values(Restart{"f8", "F8", false},
                      Restart{"enter_on_item_5", "Down Down Down Down Enter", false},
                      Restart{"f8_without_memory", "Space F8", true},
                      Restart{"enter_without_memory", "Space Down Down Down Down Enter", true}),
    [](const ::testing::TestParamInfo<Restart>& p) { return p.param.what; });

// Saved settings restart practice under the new practice time.
TEST_F(MenuTest, SavedSettingsRestartPractice) {
    keys("F7 0 Right 1 Right 3 Right 0 Enter");
    EXPECT_EQ(trmenu(), 0);
    EXPECT_EQ(timer.hour2, 1);
    EXPECT_EQ(timer.min1, 3);
    EXPECT_EQ(timer.min2, 0);
    EXPECT_EQ((std::array{timer.hour21, timer.hour22, timer.min21, timer.min22}),
              (std::array<int16_t, 4>{0, 1, 3, 0}));
    EXPECT_EQ(lines.Cur_pointer, 0);
    EXPECT_EQ(score.kcount, 0);
    EXPECT_EQ(screen_save.gbuffer1, nullptr);
}

// Settings saved with ENTER in another group keep the practice time, though the digits changed.
TEST_F(MenuTest, SavedSettingsElsewhereKeepThePracticeTime) {
    keys("F7 0 Right 1 Right 3 Right 0 Tab Tab Enter");
    EXPECT_EQ(trmenu(), 0);
    EXPECT_EQ((std::array{timer.hour1, timer.hour2, timer.min1, timer.min2, timer.hour21,
                          timer.hour22, timer.min21, timer.min22}),
              (std::array<int16_t, 8>{0, 0, 0, 5, 0, 0, 0, 5}));
}

TEST_F(MenuTest, LessonsEscGivesBackThePracticeScreen) {
    const auto before = sim::capture_screen();
    const auto state = practice_state();
    keys("Down Esc");
    savescrg();
    EXPECT_EQ(tropen(), 0);
    EXPECT_EQ(differing_pixels(before, sim::capture_screen()), 0u);
    EXPECT_EQ(practice_state(), state);
}

TEST_F(MenuTest, PictureWithArrowAndFaces) {
    keys("Down Down wait 7 shot menu-arrow-faces Esc");
    EXPECT_EQ(trmenu(), 0);
    ASSERT_EQ(sim::machine.shots_taken.size(), 1u);
    sim::Screen shot;
    int w = 0, h = 0;
    ASSERT_TRUE(sim::read_png((shots_dir() / "menu-arrow-faces.png").string(), shot, w, h));
    EXPECT_EQ(at(shot, 258, 355 - 7), YELLOW);    // a face beside "MENU"
    EXPECT_NE(at(shot, 228, 227 + 5), LIGHTGRAY); // the arrow at item 3
    EXPECT_EQ(at(shot, 228, 167 + 5), LIGHTGRAY); // and none left at item 1
}

// The pause box puts back what it covered and the Life sign as the practice screen drew
// it, and shows "Pause" in the Small font again.
TEST_F(MenuTest, PauseBox) {
    const auto before = sim::capture_screen();
    keys("Space");
    freeze_sign();
    freeze("TAKORIN Pause !!");
    const auto after = sim::capture_screen();
    EXPECT_EQ(area(after, 190, 223, 450, 293), area(before, 190, 223, 450, 293));
    EXPECT_EQ(area(after, 350, 65, 470, 105), area(before, 350, 65, 470, 105));
    box256(495, 409, 544, 418, 3, 7);
    setcolor(RED);
    settextstyle(SMALL_FONT, HORIZ_DIR, 4);
    outtextxy(500, 410, "Pause");
    EXPECT_EQ(area(after, 495, 409, 543, 418), area(sim::capture_screen(), 495, 409, 543, 418));
}

// Without memory for its save the pause box still works, and stays on the screen.
TEST_F(MenuTest, PauseBoxWithoutMemory) {
    sim::machine.fail_alloc = static_cast<unsigned>(heap_allocations() + 1);
    keys("Space");
    freeze("TAKORIN Pause !!");
    EXPECT_EQ(at(sim::capture_screen(), 200, 230), LIGHTGRAY);
}

// The whole program: F4 and Esc, F10 and Esc give back the practice screen.
TEST_F(ScreenTest, PracticeLoopOpensAndClosesTheMenus) {
    keys("Space wait 2 shot loop-before F4 Esc shot loop-after-lessons F10 Esc "
         "shot loop-after-menu F10 Up Enter Enter Space");
    try {
        takorin_main();
    } catch (const sim::Exit& e) { EXPECT_EQ(e.status, 0); }
    auto shot = [](const char* name) {
        sim::Screen s;
        int w = 0, h = 0;
        EXPECT_TRUE(sim::read_png((shots_dir() / (std::string(name) + ".png")).string(), s, w, h));
        return s;
    };
    ASSERT_EQ(sim::machine.shots_taken.size(), 3u);
    const auto before = shot("loop-before");
    EXPECT_EQ(differing_pixels(before, shot("loop-after-lessons")), 0u);
    // The F10 cap and its label are drawn again by the loop, not put back, so the key row is
    // left out here.
    const auto after_menu = shot("loop-after-menu");
    EXPECT_EQ(area(before, 0, 0, 639, 405), area(after_menu, 0, 0, 639, 405));
}

} // namespace
