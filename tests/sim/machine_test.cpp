// The simulated PC as a program sees it: keys from a script on a virtual clock, shots,
// the sound log, locks, files and the far heap.
#include "platform/console.h"
#include "platform/files.h"
#include "platform/heap.h"
#include "platform/sim/sim.h"
#include "platform/vga_memory.h"
#include "support/machine.h"
#include "support/screen.h"
#include "support/temp_dir.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class Machine : public ::testing::Test {
  protected:
    void SetUp() override {
        test_sim::fresh();
        dir = test_temp::fresh_dir("sim-" + test_temp::running_test_name());
        sim::machine.shots_dir = dir.string();
    }
    void TearDown() override {
        test_sim::close_sound_log();
        std::filesystem::remove_all(dir);
    }
    void script(const std::string& text) {
        std::string error;
        ASSERT_TRUE(sim::load_script(text, error)) << error;
    }
    // Reads one keystroke the way the practice loop does.
    static uint16_t bios_key() {
        REGS r{};
        r.h.ah = 0;
        int86(0x16, &r, &r);
        return r.x.ax;
    }
    std::filesystem::path dir;
};

TEST_F(Machine, ScriptKeysBecomeBiosKeystrokes) {
    script("\"aA1!\" Enter Esc F1 F10 F12 Up KP5 Ctrl+Z Alt+X Shift+Tab Backspace Space ` ~ "
           "bios 0x1234");
    const uint16_t expected[] = {0x1E61, 0x1E41, 0x0231, 0x0221, 0x1C0D, 0x011B,
                                 0x3B00, 0x4400, 0x8600, 0x4800, 0x2C1A, 0x2D00,
                                 0x0F00, 0x0E08, 0x3920, 0x2960, 0x297E, 0x1234};
    for (uint16_t k : expected) EXPECT_EQ(bios_key(), k);
}

TEST_F(Machine, LocksChangeFlagsAndWhatKeysGive) {
    script("KP1 NumLock KP1 KP. CapsLock d \"d\" Shift+d ScrollLock");
    EXPECT_EQ(bios_key(), 0x4F00); // End without Num Lock
    EXPECT_EQ(bios_key(), 0x4F31);
    EXPECT_EQ(bios_key(), 0x532E);
    EXPECT_EQ(bios_key(), 0x2044); // Caps Lock: d gives D
    EXPECT_EQ(bios_key(), 0x2044);
    EXPECT_EQ(bios_key(), 0x2064); // Shift under Caps Lock gives d
    while (kbhit()) getch();
    EXPECT_EQ(bios_data_area()->kbdStat, numLockOn | capsLockOn | scrollLockOn);
}

TEST_F(Machine, GetchSplitsKeysWithoutCharacter) {
    script("F5 x");
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), 0x3F);
    EXPECT_EQ(getch(), 'x');
}

TEST_F(Machine, KeysAtOnceWaitTogetherAndWaitsPassVirtualTime) {
    script("a b wait 2.5 c wait 10ms d");
    const int64_t start = sim::elapsed_ms();
    EXPECT_TRUE(kbhit());
    EXPECT_EQ(getch(), 'a');
    EXPECT_TRUE(kbhit()); // b is already in the buffer
    EXPECT_EQ(getch(), 'b');
    EXPECT_EQ(getch(), 'c'); // the read waits for the end of the 2.5 s
    EXPECT_EQ(sim::elapsed_ms() - start, 2500);
    EXPECT_EQ(getch(), 'd');
    EXPECT_EQ(sim::elapsed_ms() - start, 2510);
}

// A script types faster than anyone: the buffer holds its 16, and the rest wait their
// turn instead of being dropped with a beep. Shift held for one key is let go after it.
TEST_F(Machine, ScriptedKeysBeyondTheBufferWaitTheirTurn) {
    const std::filesystem::path log = dir / "sound.log";
    sim::machine.sound_log = std::fopen(log.c_str(), "w");
    const std::string text = "abcdefghijklmnopqrstuvwxyz0123456789";
    script("\"" + text + "\" Shift+a close");
    EXPECT_TRUE(kbhit());
    EXPECT_EQ(sim::machine.keyboard.count, keymap::Keyboard::SIZE);
    for (char c : text) ASSERT_EQ(getch(), c);
    EXPECT_EQ(getch(), 'A');
    EXPECT_EQ(bios_data_area()->kbdStat, 0);
    EXPECT_THROW(getch(), sim::Exit); // the close comes once every key has been read
    std::fclose(sim::machine.sound_log);
    sim::machine.sound_log = nullptr;
    EXPECT_EQ(std::filesystem::file_size(log), 0u); // no bell
}

TEST_F(Machine, PollingObservesEverySecond) {
    script("wait 5");
    pc_time_t last = pc_time(nullptr);
    int changes = 0;
    while (!kbhit() && sim::elapsed_ms() < 4900) {
        const pc_time_t now = pc_time(nullptr);
        if (now != last) {
            EXPECT_EQ(now, last + 1);
            ++changes;
            last = now;
        }
    }
    EXPECT_EQ(changes, 4);
}

// The clock's text, asked for in the order a program asks (second after second, across
// midnight and the year's end, then back in time and far away): always what the whole
// formatting gives.
TEST_F(Machine, CtimeTextIsRightAfterEverySecondAndDay) {
    auto whole = [](pc_time_t t) {
        const std::time_t seconds = t;
        std::tm tm{};
        gmtime_r(&seconds, &tm);
        char text[64];
        std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y\n", &tm);
        return std::string(text);
    };
    std::vector<pc_time_t> times;
    for (pc_time_t start : {1798761599 - 3, 86400 * 3 - 2, 0, 1798761600 + 5 * 3600 - 2})
        for (pc_time_t t = start; t < start + 6; ++t) times.push_back(t);
    for (pc_time_t t : {86400 * 3 - 1, 1798761599, 1, -1, -86401, 2147483647, 1798761599 - 3})
        times.push_back(t);
    for (pc_time_t t : times) {
        pc_time_t same = t; // asked twice, as each idle step asks
        EXPECT_EQ(pc_ctime(&same), whole(t)) << t;
        EXPECT_EQ(pc_ctime(&t), whole(t)) << t;
    }
}

TEST_F(Machine, DelaysPassTimeAndLetScriptedKeysArrive) {
    script("wait 1 x");
    delay(400);
    EXPECT_EQ(sim::elapsed_ms(), 400);
    EXPECT_FALSE(kbhit());
    delay(700);
    EXPECT_TRUE(kbhit());
    EXPECT_EQ(getch(), 'x');
}

TEST_F(Machine, ShotWaitsUntilTheKeysBeforeItAreRead) {
    script("a shot first b");
    EXPECT_TRUE(kbhit());
    vga::set_pixel(3, 4, 13); // drawn while a is still waiting
    EXPECT_EQ(getch(), 'a');
    EXPECT_TRUE(sim::machine.shots_taken.empty());
    EXPECT_FALSE(keymap::waiting(sim::machine.keyboard)); // b is held back behind the shot
    EXPECT_TRUE(kbhit()); // the program waits: the shot is taken, then b arrives
    ASSERT_EQ(sim::machine.shots_taken, (std::vector<std::string>{"first"}));
    sim::Screen shot;
    int w = 0, h = 0;
    ASSERT_TRUE(sim::read_png((dir / "first.png").string(), shot, w, h));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    EXPECT_EQ(at(shot, 3, 4), 13);
    EXPECT_EQ(getch(), 'b');
}

TEST_F(Machine, SoundLogRecordsChangesAndTheBell) {
    const std::filesystem::path log = dir / "sound.log";
    sim::machine.sound_log = std::fopen(log.c_str(), "w");
    sound(440);
    delay(20);
    sound(440); // no change, no line
    sound(880);
    delay(5);
    nosound();
    putch(7);
    std::fclose(sim::machine.sound_log);
    sim::machine.sound_log = nullptr;
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "0 440\n20 880\n25 0\n25 bell\n");
}

TEST_F(Machine, TheRunEndsWith124AfterTheLimit) {
    // A limit of 0 ends the run at the first wait after the script, not in a spin.
    for (int64_t limit : {3000, 0}) {
        sim::reset();
        sim::machine.exit_throws = true;
        sim::machine.limit_ms = limit;
        script("x");
        EXPECT_EQ(getch(), 'x');
        try {
            getch();
            FAIL() << "getch returned after the limit " << limit;
        } catch (const sim::Exit& e) {
            EXPECT_EQ(e.status, 124);
            EXPECT_EQ(sim::elapsed_ms(), limit);
        }
    }
}

TEST_F(Machine, ReadOnlyFilesFailUpdateModeOnly) {
    ASSERT_EQ(chdir(dir.c_str()), 0);
    { std::ofstream(dir / "takorin.set") << "1234567"; }
    sim::machine.readonly.insert("takorin.set");
    EXPECT_EQ(dos_fopen("takorin.set", "r+b"), nullptr);
    EXPECT_EQ(dos_fopen("takorin.set", "w+b"), nullptr);
    DOSFILE* f = dos_fopen("takorin.set", "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(dos_filelength(f), 7);
    dos_fclose(f);
    EXPECT_EQ(dos_fopen("../takorin.set", "rb"), nullptr); // names stay in the directory
    ASSERT_EQ(chdir("/"), 0);
}

TEST_F(Machine, TheNthAllocationFails) {
    sim::machine.fail_alloc = static_cast<unsigned>(heap_allocations() + 2);
    void* a = farmalloc(10);
    void* b = farmalloc(10);
    void* c = farmalloc(10);
    EXPECT_NE(a, nullptr);
    EXPECT_EQ(b, nullptr);
    EXPECT_NE(c, nullptr);
    farfree(a);
    farfree(c);
}

TEST_F(Machine, ScriptErrorsNameTheirLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"a\nNoSuchKey", "script line 2: unknown key NoSuchKey"},
        {"wait", "script line 1: wait needs an argument"},
        {"\n\nwait 2x", "script line 3: wait needs seconds or Nms, not 2x"},
        {"wait 1111111111111111111112",
         "script line 1: wait of more than 10000000 seconds: 1111111111111111111112"},
        {"bios 0x12", "script line 1: bios needs 0xHHLL, not 0x12"},
        {"shot ../x", "script line 1: unusable shot name ../x"},
        {"\"abc", "script line 1: unterminated \"text\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(sim::load_script(c.text, error)) << c.text;
        EXPECT_EQ(error, c.message);
    }
    std::string error;
    EXPECT_TRUE(sim::load_script("# only a comment\n  a # and a key\n", error)) << error;
}

} // namespace
