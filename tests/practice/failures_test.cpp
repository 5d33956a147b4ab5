// What the learner sees when something fails: a lesson that cannot be read, a settings
// file that cannot be stored, a screen that could not be saved; and the exit status.
#include "fixture.h"

#include "platform/heap.h"
#include "takorin/drill/weak_drill.h"
#include "takorin/practice/menu.h"
#include "takorin/practice/scoreboard.h"
#include "takorin/record/progress_screen.h"
#include "takorin/screen/failure.h"
#include "takorin/screen/panels.h"
#include "takorin/thai/lesson.h"

#include <fstream>

using namespace takorin;

using namespace fixture;

namespace {

std::vector<uint8_t> settings_record(uint8_t lesson_index) {
    return {1, 1, 14, 15, 11, 8, lesson_index};
}

// The failure window as the program draws it, over the screen s.
sim::Screen window_over(const sim::Screen& s, const char* message, const char* cause,
                        const char* prompt) {
    return drawn_over(s, [&] { failure_window(message, cause, prompt); });
}

// A stored lesson that cannot be read: the program names it, starts with the first lesson
// that can be read and stores that one; a close then stores it as every way out does.
TEST(Failures, UnreadableStoredLessonStartsTheFirstReadable) {
    const auto dir = stage("stored-unreadable", ENGLISH);
    fs::remove(dir / "01trthai.txt");
    fs::remove(dir / "01tr_eng.txt");
    fs::create_directory(dir / "01tr_eng.txt");
    // The run is cut off by its limit: the choice is on disk before any way out.
    const auto r = run(dir, "stored-unreadable",
                       "wait 1 shot named Space wait 1 Esc wait 1 shot started", "--limit 1");
    EXPECT_EQ(r.status, 124) << r.out;
    EXPECT_EQ(settings_file(dir), settings_record(1)); // 02trthai.txt
    const auto named = shot("stored-unreadable", "named");
    ASSERT_FALSE(named.empty());
    EXPECT_EQ(named, window_over(named, "can't openfile proc openfile 01tr_eng.txt",
                                 "01tr_eng.txt is a directory",
                                 "Press any key to start with 02trthai.txt"));
    const auto started = shot("stored-unreadable", "started");
    EXPECT_EQ(at(started, 320, 250), DARKGRAY); // the practice screen
    fs::remove_all(dir);
}

TEST(Failures, NoReadableLessonEndsWithStatusOne) {
    const auto dir = stage("no-lesson", ENGLISH);
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".txt" && e.path().filename() != "keys.txt")
            fs::remove(e.path());
    const auto r = run(dir, "no-lesson", "wait 1 shot message Space");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("01tr_eng.txt is missing; no lesson file can be read"), std::string::npos)
        << r.out;
    const auto s = shot("no-lesson", "message");
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s, window_over(s, "can't openfile proc openfile 01tr_eng.txt",
                             "01tr_eng.txt is missing; no lesson file can be read",
                             press_key_to_exit));
    fs::remove_all(dir);
}

// Every way out that stores the lesson, with a settings file that cannot be replaced:
// the message stays on the screen (for a close only a moment), the old record stays, and
// the status says it failed.
TEST(Failures, StoreThatFailsIsShownAndEndsWithStatusOne) {
    struct Case {
        const char* what;
        const char* script;
        bool waits; // for a key after the message
    };
    const Case cases[] = {
        {"Ctrl+Z", "Esc wait 1 Ctrl+Z wait 9 shot message Space", true},
        {"quit dialog", "Esc wait 1 Esc wait 1 Enter wait 9 shot message Space", true},
        {"close", "Esc wait 1 close", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto dir = stage("store-fails", ENGLISH);
        const auto r = run(dir, "store-fails", c.script,
                           "--readonly takorin.set --final '" + (dir / "final.png").string() + "'");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "File  takorin.sss not found.\ntakorin.set is read-only\n");
        EXPECT_EQ(settings_file(dir), settings_record(ENGLISH));
        const auto s =
            c.waits ? shot("store-fails", "message") : runner::screenshot(dir / "final.png");
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(s, window_over(s, "File  takorin.sss not found.", "takorin.set is read-only",
                                 c.waits ? press_key_to_exit : nullptr));
        fs::remove_all(dir);
    }
}

// Past the file size limit (ulimit -f) a save is no signal's death: it fails as on a full
// disk, says so, keeps the old record and leaves no temporary.
TEST(Failures, StorePastTheFileSizeLimitIsReportedAsAFullDisk) {
    const auto dir = stage("size-limit", ENGLISH);
    std::ofstream(dir / "keys.txt") << "Esc wait 1 Ctrl+Z wait 9 Space";
    const auto r =
        runner::shell("bash -c \"ulimit -f 0; exec " + std::string(TAKORIN_SIM) + " --dir '" +
                      dir.string() + "' --keys '" + (dir / "keys.txt").string() + "'\"");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "File  takorin.sss not found.\ndisk full: the file size limit is reached\n");
    EXPECT_EQ(settings_file(dir), settings_record(ENGLISH));
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().rfind("takorin.tmp", 0), std::string::npos)
            << e.path();
    fs::remove_all(dir);
}

TEST(Failures, CloseThatStoresEndsWithStatusZero) {
    const auto dir = stage("close-stores", ENGLISH);
    const auto r = run(dir, "close-stores", "Esc wait 1 F4 wait 1 Down Enter wait 1 close");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(settings_file(dir), settings_record(1));
    fs::remove_all(dir);
}

// A screen save that fails leaves no copy: closing the window draws the practice screen
// afresh, so it is whole (the lamps' fills stay inside their rings), with the counts, the
// practice time and the lesson where they were; only the current line starts again and
// the last key's echo is gone.
TEST_F(Practice, FailedScreenSaveRedrawsThePracticeScreen) {
    practice_screen();
    const auto first_save = static_cast<unsigned>(heap_allocations() + 1);
    const auto dir2 = stage("save-fails", ENGLISH);
    const std::string script = "Esc wait 1 \"abc\" \"de\" wait 1 F5 wait 1 Space wait 1 "
                               "Esc wait 1 shot after Ctrl+Z wait 9 Space";
    const auto r = run(dir2, "save-fails", script, "--fail-alloc " + std::to_string(first_save));
    EXPECT_EQ(r.status, 0) << r.out;
    const auto after = shot("save-fails", "after");
    ASSERT_FALSE(after.empty());

    // The same run with the line typed again after a save that worked.
    const auto dir3 = stage("save-works", ENGLISH);
    const auto ok = run(dir3, "save-works",
                        "Esc wait 1 \"abc\" \"de\" wait 1 F5 wait 1 wait 1 Esc wait 1 shot after "
                        "Ctrl+Z wait 9 Space");
    EXPECT_EQ(ok.status, 0);
    const auto reference = shot("save-works", "after");
    ASSERT_FALSE(reference.empty());
    // Outside the practice text area and the key echo the two screens agree.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const bool text_area = x >= 15 && x <= 626 && y >= 139 && y <= 384;
            const bool echo = x >= 53 && x <= 111 && y >= 34 && y <= 81; // the last key
            if (text_area || echo) continue;
            ASSERT_EQ(at(after, x, y), at(reference, x, y)) << x << "," << y;
        }
    // The model line "def" is shown again, with nothing of it typed.
    EXPECT_GT(count(after, 30, 190, 300, 240, WHITE), 100);
    // What was typed of it is gone: the typing line holds only the cursor.
    EXPECT_LT(count(after, 30, 280, 300, 340, YELLOW), count(reference, 30, 280, 300, 340, YELLOW));
    fs::remove_all(dir2);
    fs::remove_all(dir3);
}

// The progress screen and the drill take their memory from the far heap only while they are
// open and give it all back; when it cannot be had the program says so for a moment and the
// practice goes on as it was: the same lesson, nothing held, no key waited for.
TEST_F(Practice, TheProgressScreenAndTheDrillHoldMemoryOnlyWhileOpen) {
    practice_screen();
    const std::vector<uint8_t> lesson_bytes(lesson.pPattern, lesson.pPattern + lesson.pattern_size);
    const char* const lesson_name = lesson.file_name;
    const uint8_t weak[] = {0xBD, 0xA1}; // ฟ ก

    // F2 and Esc: every byte back.
    unsigned long held = heap_in_use();
    keys("Esc");
    uint8_t chars[progress_key_count];
    EXPECT_EQ(progress_screen(chars, practice_counts()), 0);
    EXPECT_EQ(heap_in_use(), held);

    // F2 without the memory for it: the message over the screen, nothing held.
    const sim::Screen before = sim::capture_screen();
    sim::machine.fail_alloc = static_cast<unsigned>(heap_allocations() + 1);
    keys("wait 30"); // the message's moment, and no key
    EXPECT_EQ(progress_screen(chars, practice_counts()), 0);
    EXPECT_EQ(sim::capture_screen(),
              window_over(before, not_enough_memory, "The progress screen cannot open.", nullptr));
    EXPECT_EQ(heap_in_use(), held);

    // The drill without the memory for its store, or for its lesson: said, and the lesson's
    // practice goes on.
    for (const unsigned after : {1u, 3u}) {
        SCOPED_TRACE(after);
        sim::machine.stdout_text.clear();
        keys("wait 30");
        sim::machine.fail_alloc = static_cast<unsigned>(heap_allocations() + after);
        practise_drill(weak, 2);
        EXPECT_NE(sim::machine.stdout_text.find(
                      "Not enough memory\nThe drill of the weak keys cannot be made."),
                  std::string::npos)
            << sim::machine.stdout_text;
        EXPECT_EQ(lesson.file_name, lesson_name);
        EXPECT_EQ(std::vector<uint8_t>(lesson.pPattern, lesson.pPattern + lesson.pattern_size),
                  lesson_bytes);
        EXPECT_EQ(weak_drill.store, nullptr);
        EXPECT_EQ(heap_in_use(), held);
    }

    // With the memory: the drill is the lesson, and its store is given back.
    sim::machine.fail_alloc = 0;
    practise_drill(weak, 2);
    EXPECT_TRUE(drill_in_practice());
    EXPECT_EQ(weak_drill.store, nullptr);
    EXPECT_EQ(heap_in_use(), held - lesson_bytes.size() + lesson.pattern_size);
}

} // namespace
