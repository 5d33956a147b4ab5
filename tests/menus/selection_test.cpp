// The lesson selection screen, run in-process over the backdrop.
#include "fixture.h"

#include "platform/graphics.h"
#include "platform/heap.h"
#include "takorin/analyzer/rome.h"
#include "takorin/catalogue/catalogue.h"
#include "takorin/catalogue/selection.h"
#include "takorin/screen/box256.h"
#include "takorin/thai/lesson.h"
#include "takorin/thai/line.h"

#include <cstring>
#include <sstream>

using namespace takorin;

namespace {

std::string repeat(const std::string& key, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += key + " ";
    return s;
}

// To the last cell of the first page: column 4, line 10.
const std::string last_cell = repeat("Right", 3) + repeat("Down", 9);

class SelectionTest : public ScreenTest {
  protected:
    // Opens the screen as the lesson catalogue does; returns mainopen's result.
    int open(const std::string& script) {
        load();
        keys(script);
        rome();
        return mainopen();
    }
};

struct Move {
    const char* what;
    std::string keys;
    int lesson;
};

class SelectionMoves : public SelectionTest, public ::testing::WithParamInterface<Move> {};

TEST_P(SelectionMoves, Loads) {
    const Move& m = GetParam();
    ASSERT_EQ(open(m.keys + " Enter"), 1);
    EXPECT_EQ(lesson.now_file, m.lesson);
    ASSERT_NE(lesson.file_name, nullptr);
    EXPECT_STREQ(lesson.file_name, catalogue.filepatt[m.lesson]);
    const std::string bytes = read_file(catalogue.filepatt[m.lesson]);
    ASSERT_GE(lesson.pattern_size, bytes.size());
    EXPECT_EQ(std::memcmp(lesson.pPattern, bytes.data(), bytes.size()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Grid, SelectionMoves,
    ::testing::Values(
        Move{"nothing", "", 0}, Move{"up on the first cell", "Up", 0},
        Move{"left on the first cell", "Left", 0}, Move{"down", "Down Down", 2},
        Move{"down to the next column", repeat("Down", 10), 10},
        Move{"up to the previous column", "Right Up", 9},
        Move{"right at the end moves down", repeat("Right", 4), 31},
        Move{"left at the start moves up", "Down Down Left", 1},
        Move{"first 3, row 2, x 5", last_cell + repeat("Down", 3) + repeat("Up", 4) + "Left", 28},
        Move{"scroll stops at lesson 50", last_cell + repeat("Down", 15) + "Right", 49},
        Move{"scroll back one lesson", last_cell + "Down Down " + repeat("Up", 39) + "Up", 1},
        Move{"home after scrolling", last_cell + repeat("Down", 5) + "Home", 0},
        Move{"letters act as their codes", "M M P", 21}, Move{"K is Left", "M P K", 1},
        Move{"H is Up", "P P H", 1}, Move{"G is Home", last_cell + "P P G", 0}),
    [](const ::testing::TestParamInfo<Move>& p) {
        std::string s = p.param.what;
        for (char& c : s)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return s;
    });

TEST_F(SelectionTest, EscLeavesTheCurrentLessonLoaded) {
    load();
    const uint8_t* before = lesson.pPattern;
    const uint16_t current = lesson.now_file;
    keys("Down Right Esc");
    rome();
    EXPECT_EQ(mainopen(), 27);
    EXPECT_EQ(lesson.now_file, current);
    EXPECT_EQ(lesson.pPattern, before);
}

// With no key the highlight moves down every 5 seconds; at the last cell it stays.
TEST_F(SelectionTest, AutomaticAdvanceEveryFiveSeconds) {
    ASSERT_EQ(open("wait 12.5 Enter"), 1);
    EXPECT_EQ(lesson.now_file, 2);
}

TEST_F(SelectionTest, AutomaticAdvanceStopsAtTheLastCell) {
    ASSERT_EQ(open("wait 300 Enter"), 1);
    EXPECT_EQ(lesson.now_file, 49);
}

// The preview is the lesson's first 20 bytes in LIGHTRED in the small face; a shorter
// lesson shows just its own bytes.
TEST_F(SelectionTest, PreviewOfTheFirstBytes) {
    const std::string long_text = "abcdefghijklmnopqrstuvwxyz\r\n";
    write_file("01tr_eng.txt", long_text);
    write_file("02tr_eng.txt", "abc");
    load();
    for (const auto& [number, shown] :
         {std::pair{25, long_text.substr(0, 20)}, std::pair{26, std::string("abc")}}) {
        readproc(static_cast<int16_t>(number));
        const auto got = area(sim::capture_screen(), 200, 440, 449, 470);
        box256(200, 440, 450, 470, 3, 7);
        rin_small(shown.c_str(), 210, 450, LIGHTRED);
        EXPECT_EQ(got, area(sim::capture_screen(), 200, 440, 449, 470)) << number;
    }
}

// The program ends with status 0 and its message at the top left, in the colour and text
// style of the moment; drawing the message once more there changes nothing.
void expect_message(const char* message, int colour, int font) {
    const auto shown = sim::capture_screen();
    setcolor(colour);
    settextstyle(font, HORIZ_DIR, 1);
    outtextxy(0, 0, message);
    EXPECT_EQ(differing_pixels(shown, sim::capture_screen()), 0u) << message;
}

// A lesson that cannot be read, reached by a key or by the automatic advance: its message
// in the preview, Enter cannot choose it, and the screen stays with the loaded lesson.
TEST_F(SelectionTest, UnreadableLessonCannotBeChosen) {
    struct Case {
        const char* what;
        std::string keys;
        const char* problem;
    };
    const Case cases[] = {
        {"missing, Down", "Down Enter", "02trthai.txt is missing"},
        {"missing, automatic advance", "wait 6 Enter", "02trthai.txt is missing"},
        {"a directory", "Down Enter", "02trthai.txt is a directory"},
        {"too large", "Down Enter", "lesson file too large: 02trthai.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load();
        std::filesystem::remove_all(dir / "02trthai.txt");
        if (std::strstr(c.problem, "directory"))
            std::filesystem::create_directory(dir / "02trthai.txt");
        if (std::strstr(c.problem, "large")) write_file("02trthai.txt", std::string(65535, 'a'));
        const std::string loaded = lesson.file_name;
        keys(c.keys + " wait 1 Esc");
        rome();
        EXPECT_EQ(mainopen(), 27);
        EXPECT_EQ(lesson.file_name, loaded);
        EXPECT_EQ(lesson.now_file, 0);
        const auto got = area(sim::capture_screen(), 200, 440, 449, 470);
        box256(200, 440, 450, 470, 3, 7);
        setcolor(RED);
        settextstyle(SMALL_FONT, HORIZ_DIR, 4);
        outtextxy(205, 440, "can't openfile patt  proc readproc");
        outtextxy(205, 454, c.problem);
        EXPECT_EQ(got, area(sim::capture_screen(), 200, 440, 449, 470));
    }
}

TEST_F(SelectionTest, NoMemoryForThePreviewEndsTheProgram) {
    load();
    sim::machine.fail_alloc = static_cast<unsigned>(heap_allocations() + 1);
    keys("Space");
    rome();
    try {
        mainopen();
        FAIL() << "mainopen returned";
    } catch (const sim::Exit& e) { EXPECT_EQ(e.status, 1); }
    EXPECT_EQ(sim::machine.pos, sim::machine.script.size()); // it waited for the key
    expect_message("can't allocate memory text", WHITE, DEFAULT_FONT);
}

TEST_F(SelectionTest, Pictures) {
    keys("shot selection-first " + last_cell + repeat("Down", 3) + "shot selection-scrolled Esc");
    load();
    rome();
    EXPECT_EQ(mainopen(), 27);
    EXPECT_EQ(sim::machine.shots_taken.size(), 2u);
}

} // namespace
