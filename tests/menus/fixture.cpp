/*
 * Gives each menu test its own working directory and simulated machine, and takes both from SetUp
 * to TearDown. SetUp fills the directory and makes it current, so bare file names such as
 * "takorin.set" resolve there. Tests then write the files they need, and call load or
 * practice_screen afterwards. The file helpers work through dir, while screenshots go under the
 * build tree and so outlive the test.
 */
#include "fixture.h"

#include "support/machine.h"
#include "support/program.h"
#include "support/temp_dir.h"

#include "platform/graphics.h"
#include "platform/heap.h"
#include "takorin/catalogue/catalogue.h"
#include "takorin/practice/scoreboard.h"
#include "takorin/practice/signs.h"
#include "takorin/practice/start_load.h"
#include "takorin/practice/timer.h"
#include "takorin/practice/tr3.h"
#include "takorin/screen/raster.h"
#include "takorin/screen/screen_save.h"
#include "takorin/settings/settings_file.h"
#include "takorin/settings/setup_screen.h"
#include "takorin/thai/font.h"
#include "takorin/thai/glyph.h"
#include "takorin/thai/lesson.h"
#include "takorin/thai/line.h"
#include "takorin/thai/thai_code.h"

#include <cstdio>
#include <fstream>
#include <unistd.h>

using namespace takorin;

namespace fs = std::filesystem;

namespace {

// Maps 0-24 to the Thai names and 25-49 to the English ones, each numbered from 01: 24 gives
// "25trthai.txt", 34 gives "10tr_eng.txt".
std::string lesson_name(int i) {
    char name[32];
    if (i < 25)
        std::snprintf(name, sizeof name, "%02dtrthai.txt", i + 1);
    else
        std::snprintf(name, sizeof name, "%02dtr_eng.txt", i - 24);
    return name;
}

} // namespace

void ScreenTest::SetUp() {
    test_sim::fresh();
    program::reset();

    home = fs::current_path();
    dir = test_temp::fresh_dir("menus-" + test_temp::running_test_name());
    for (const auto& entry : fs::directory_iterator(TAKORIN_DATA))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), dir / entry.path().filename());
    // Until the font file is delivered, the build's freshly generated one stands in.
    const fs::path built_font = fs::path(TAKORIN_BUILD) / "takorin.fon";
    // A delivered font wins; copy_file would throw if the target already existed.
    if (!fs::exists(dir / "takorin.fon") && fs::exists(built_font))
        fs::copy_file(built_font, dir / "takorin.fon");
    // Lessons the data does not deliver (yet) are made up, so that every name can be opened.
    for (int i = 0; i < 50; ++i) {
        const fs::path p = dir / lesson_name(i);
        // Opening the stream truncates, so without this check the copied lessons would be
        // overwritten.
        if (!fs::exists(p))
            std::ofstream(p, std::ios::binary)
                << "Lesson " << i << " first line\r\nLesson " << i << " second line\r\n";
    }
    fs::current_path(dir);
    sim::machine.shots_dir = shots_dir().string();
}

void ScreenTest::TearDown() {
    // Leaves the directory before deleting it; the next SetUp also takes its home from the current
    // path.
    fs::current_path(home);
    fs::remove_all(dir);
}

void ScreenTest::load() {
    vgaset();
    // A failed assertion returns from this helper only, skipping Read_font; the calling test
    // carries on.
    ASSERT_EQ(graphresult(), 0);
    Read_font();
}

void ScreenTest::practice_screen() {
    // Queued before the drawing calls, since nothing can press a key once they run.
    keys("Space");
    vgaset();
    ASSERT_EQ(graphresult(), 0);
    scr1(1);
    sswapsound();
}

void ScreenTest::write_file(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary | std::ios::trunc) << bytes;
}

// A file that cannot be opened reads as an empty string.
std::string ScreenTest::read_file(const std::string& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void ScreenTest::write_settings(std::vector<uint8_t> bytes) {
    write_file("takorin.set", std::string(bytes.begin(), bytes.end()));
}

std::vector<uint8_t> ScreenTest::settings_bytes() const {
    const std::string s = read_file("takorin.set");
    return std::vector<uint8_t>(s.begin(), s.end());
}

fs::path ScreenTest::shots_dir() {
    const fs::path p = fs::path(TAKORIN_BUILD) / "tests" / "menus" / "shots";
    fs::create_directories(p);
    return p;
}

void ScreenTest::save_png(const std::string& name) const {
    ASSERT_TRUE(sim::write_png((shots_dir() / (name + ".png")).string(), sim::capture_screen()));
}
