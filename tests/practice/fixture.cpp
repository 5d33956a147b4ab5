/*
 * Prepares what the tests run on and hands back what a run left behind, by two routes. With stage,
 * run and shot, takorin-sim works on a staged directory and the test reads its result, pictures
 * and settings file. With Practice, the program's code is called inside the test process on the
 * shared sim::machine, the staged directory being the current one. drawn_over makes expected
 * pictures for both.
 */
#include "fixture.h"

#include "support/machine.h"
#include "support/program.h"
#include "support/temp_dir.h"

#include "platform/graphics.h"
#include "platform/heap.h"
#include "platform/sim/png.h"
#include "platform/vga_memory.h"
#include "takorin/catalogue/catalogue.h"
#include "takorin/practice/scoreboard.h"
#include "takorin/practice/signs.h"
#include "takorin/practice/timer.h"
#include "takorin/practice/tr3.h"
#include "takorin/screen/digits.h"
#include "takorin/screen/panels.h"
#include "takorin/screen/raster.h"
#include "takorin/screen/screen_save.h"
#include "takorin/settings/settings_file.h"
#include "takorin/settings/setup_screen.h"
#include "takorin/thai/font.h"
#include "takorin/thai/glyph.h"
#include "takorin/thai/lesson.h"
#include "takorin/thai/line.h"
#include "takorin/thai/thai_code.h"

#include <fstream>
#include <unistd.h>

using namespace takorin;

namespace fixture {

namespace {

void write(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

void write_settings(const fs::path& dir, uint8_t lesson_index, bool sound) {
    const char bytes[7] = {1, static_cast<char>(sound ? 1 : 0), 14, 15, 11,
                           8, static_cast<char>(lesson_index)};
    // The length is passed because a zero byte, as for lesson 0 or sound off, would otherwise end
    // the string early.
    write(dir / "takorin.set", std::string(bytes, 7));
}

} // namespace

fs::path stage(const std::string& name, uint8_t lesson_index, bool sound) {
    const fs::path dir = runner::staged_dir("practice-" + name);
    // Until the font file is delivered, the build's freshly generated one stands in.
    const fs::path built_font = fs::path(TAKORIN_BUILD) / "takorin.fon";
    if (!fs::exists(dir / "takorin.fon") && fs::exists(built_font))
        fs::copy_file(built_font, dir / "takorin.fon");
    // Fills only the gaps; the writes after the loop then replace the lessons whose text the tests
    // count on.
    for (int i = 1; i <= 25; ++i) { // every name of the catalogue can be opened
        char thai[16], eng[16];
        std::snprintf(thai, sizeof thai, "%02dtrthai.txt", i);
        std::snprintf(eng, sizeof eng, "%02dtr_eng.txt", i);
        if (!fs::exists(dir / thai)) write(dir / thai, "\xA1\xA1\r\n\xA1\xA1\r\n");
        if (!fs::exists(dir / eng)) write(dir / eng, "aa\r\naa\r\n");
    }
    // The literal is split after \xBD because a hex escape takes in every hex digit that follows,
    // and would swallow the 2.
    write(dir / "01trthai.txt", "\xBD"
                                "2\xBD\xC8\r\n\xC8\xC8\r\n\xA1\xA1\r\n");
    write(dir / "01tr_eng.txt", "abc\r\ndef\r\nghi\r\n");
    write(dir / "06tr_eng.txt", "ab\r\n");
    write(dir / "25tr_eng.txt", "ab\r\n");
    write_settings(dir, lesson_index, sound);
    return dir;
}

fs::path shots(const std::string& name) {
    const fs::path p = fs::path(TAKORIN_BUILD) / "tests" / "practice" / "shots" / name;
    fs::create_directories(p);
    return p;
}

runner::Result run(const fs::path& dir, const std::string& name, const std::string& script,
                   const std::string& args) {
    // Old pictures go first, so a shot the script never reaches cannot be answered by one from an
    // earlier run.
    for (const auto& e : fs::directory_iterator(shots(name))) fs::remove(e.path());
    return runner::sim(dir, script, "--shots '" + shots(name).string() + "' " + args);
}

sim::Screen shot(const std::string& name, const std::string& shot_name) {
    return runner::screenshot(shots(name) / (shot_name + ".png"));
}

Scenario play(const std::string& name, const std::string& script, uint8_t lesson) {
    Scenario s{name, stage(name, lesson), {}};
    s.result = run(s.dir, name, script);
    return s;
}

std::vector<uint8_t> settings_file(const fs::path& dir) {
    const std::string s = test_temp::read_file(dir / "takorin.set");
    return std::vector<uint8_t>(s.begin(), s.end());
}

sim::Screen drawn_over(const sim::Screen& s, const std::function<void()>& draw) {
    if (!sim::machine.display_open) {
        sim::reset();
        vgaset();
    }
    // Only the pixels are put back at the end; anything else draw changes in the machine stays
    // changed.
    const sim::Screen keep = sim::capture_screen();
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) vga::set_pixel(x, y, at(s, x, y));
    draw();
    const sim::Screen out = sim::capture_screen();
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) vga::set_pixel(x, y, at(keep, x, y));
    return out;
}

void countdown_digit(int16_t x, int16_t value) {
    boxoff(static_cast<int16_t>(x - 4), 431, 23, 38);
    // The grey 8 goes first and the value over it, so for a 4 the segments it does not use stay
    // grey.
    digitalno(x, 435, 8, 7);
    digitalno(x, 435, value, 12);
}

void Practice::fresh() {
    test_sim::fresh();
    sim::machine.limit_ms = 5000;
    // In-process tests share this one directory, so their shot names have to differ, as
    // "lesson_end_" plus the case name does.
    sim::machine.shots_dir = shots("inprocess").string();
    program::reset();
}

void Practice::SetUp() {
    fresh();
    home = fs::current_path();
    dir = stage(test_temp::running_test_name(), ENGLISH);
    fs::current_path(dir);
}

void Practice::TearDown() {
    // Moves out before the removal, since the next SetUp asks for the current directory and that
    // fails once it is gone.
    fs::current_path(home);
    fs::remove_all(dir);
}

void Practice::settings(uint8_t lesson_index, bool sound) {
    write_settings(dir, lesson_index, sound);
}

void Practice::practice_screen() {
    // Queued before scr1 runs, because the test cannot add a key until that call returns.
    keys("Esc");
    vgaset();
    ASSERT_EQ(graphresult(), 0);
    scr1(1);
    practice = PracticeState{};
    sswapsound();
}

int Practice::run_main(const std::string& script) {
    keys(script);
    try {
        // Ends either by returning, which counts as 0, or by throwing sim::Exit with the status.
        main1();
    } catch (const sim::Exit& e) { return e.status; }
    return 0;
}

void Practice::save_png(const std::string& name) const {
    ASSERT_TRUE(
        sim::write_png((shots("inprocess") / (name + ".png")).string(), sim::capture_screen()));
}

} // namespace fixture
