// The failure window's cause line and the loaders' cause: the cause first, a long path
// shortened in its middle, and what the fonts cannot draw as "?".
#include "takorin/screen/failure.h"
#include "toolkit.h"

#include <functional>

using namespace takorin;

namespace {

using namespace toolkit_test;

class Failure : public Screen {
  protected:
    // The screen after draw, from a blank one.
    sim::Screen drawn(const std::function<void()>& draw) {
        fill_screen(BLACK);
        draw();
        return sim::capture_screen();
    }
};

const std::string thai_home = "/home/\xE0\xB8\x84\xE0\xB8\xA3\xE0\xB8\xB9/"; // /home/ครู/

struct Fit {
    std::string cause, shown;
};
const Fit fits[] = {
    // The words stay, the folder's name loses its middle and keeps its end.
    {"no permission to write in " + thai_home + std::string(40, 'a') + "/" + std::string(30, 'b') +
         "/takorin",
     "no permission to write in /home/???...bbbbbbbbbb/takorin"},
    {"\xE0\xB8\x84\xE0\xB8\xA3\xE0\xB8\xB9.set is read-only", "???.set is read-only"},
    {"bad \xFF byte and a tab\t", "bad ? byte and a tab?"},
    {std::string(70, 'x'), std::string(53, 'x') + "..."}, // no path: the end goes
    {"exactly fits " + std::string(43, 'y'), "exactly fits " + std::string(43, 'y')},
};

TEST_F(Failure, CauseFirstAndThePathShortenedInItsMiddle) {
    for (const Fit& f : fits) {
        SCOPED_TRACE(f.shown);
        ASSERT_LE(f.shown.size(), 56u);
        EXPECT_TRUE(
            drawn([&] {
                failure_window("File  takorin.sss not found.", f.cause.c_str(), press_key_to_exit);
            }) == drawn([&] {
                failure_window("File  takorin.sss not found.", f.shown.c_str(), press_key_to_exit);
            }));
    }
    // Standard output keeps the cause as it is.
    sim::machine.stdout_text.clear();
    failure_window("m", fits[0].cause.c_str(), nullptr);
    EXPECT_EQ(sim::machine.stdout_text, "m\n" + fits[0].cause + "\n");
}

// A loader's cause in Triplex runs from x 30 and stays on the screen.
TEST_F(Failure, LoaderCauseStaysOnTheScreen) {
    const std::string cause =
        "not in ~/" + std::string(60, 'l') + "/takorin or " + "/usr/share/" + thai_home + "takorin";
    const sim::Screen s = drawn([&] { loader_cause(cause.c_str()); });
    int rightmost = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (s[static_cast<size_t>(y * 640 + x)] != 0) rightmost = std::max(rightmost, x);
    EXPECT_GT(rightmost, 400); // most of the room is used
    EXPECT_LE(rightmost, 630);
    const std::string start = "not in ~/lllll";
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
    const int start_width = textwidth(start.c_str());
    // The cause's start is drawn as it is.
    const sim::Screen begun = drawn([&] { outtextxy(30, 240, start.c_str()); });
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 30 + start_width - 8; ++x)
            ASSERT_EQ(s[static_cast<size_t>(y * 640 + x)], begun[static_cast<size_t>(y * 640 + x)])
                << x << "," << y;
}

// A passing notice leaves the screen and the drawing state as it found them; its titles
// fit the window (520 wide, the text from 30 in).
TEST_F(Failure, APassingNoticeLeavesTheScreenAsItWas) {
    busy_screen();
    setcolor(LIGHTGREEN);
    settextstyle(SMALL_FONT, VERT_DIR, 4);
    const sim::Screen before = sim::capture_screen();
    sim::machine.stdout_text.clear();
    passing_notice("Saved, not waiting for the other copy",
                   "another copy kept the folder locked for 5 seconds");
    EXPECT_TRUE(sim::capture_screen() == before);
    EXPECT_EQ(getcolor(), LIGHTGREEN);
    textsettingstype text;
    gettextsettings(&text);
    EXPECT_EQ(text.font, SMALL_FONT);
    EXPECT_EQ(text.direction, VERT_DIR);
    EXPECT_EQ(sim::machine.stdout_text, "Saved, not waiting for the other copy\n"
                                        "another copy kept the folder locked for 5 seconds\n");
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
    for (const char* title :
         {"Saved, not waiting for the other copy", "The practice record cannot be written"})
        EXPECT_LE(textwidth(title), 520 - 2 * 30) << title;
}

} // namespace
