// Saving the whole screen before a window opens and putting it back when it closes.
#include "platform/console.h"
#include "platform/heap.h"
#include "takorin/screen/box256.h"
#include "takorin/screen/panels.h"
#include "takorin/screen/raster.h"
#include "takorin/screen/screen_save.h"
#include "toolkit.h"

using namespace takorin;

namespace {

using namespace toolkit_test;

class ScreenSaveTest : public Screen {
  protected:
    void SetUp() override {
        Screen::SetUp();
        screen_save = ScreenSave{};
    }
    void TearDown() override {
        restorescrg(); // frees what a failed expectation left behind
        Screen::TearDown();
    }
};

void cover_everything() {
    box256(0, 0, 639, 479, BLUE, YELLOW);
    boxfill(0, 0, 639, 0, RED);
    boxfill(639, 0, 639, 479, GREEN);
    winbox(120, 40, 400, 372);
}

TEST_F(ScreenSaveTest, RestoreGivesBackTheScreenPixelForPixel) {
    random_screen(5);
    const sim::Screen before = sim::capture_screen();
    EXPECT_EQ(savescrg(), 0);
    EXPECT_EQ(sim::capture_screen(), before);
    EXPECT_EQ(screen_save.gsize1, screen_save.gsize2);
    EXPECT_EQ(screen_save.gsize2, screen_save.gsize3);
    EXPECT_EQ(screen_save.gsize1, imagesize(0, 0, 639, 159));
    cover_everything();
    restorescrg();
    EXPECT_EQ(sim::capture_screen(), before);
    EXPECT_EQ(screen_save.gbuffer1, nullptr);
    EXPECT_EQ(screen_save.gbuffer2, nullptr);
    EXPECT_EQ(screen_save.gbuffer3, nullptr);
}

TEST_F(ScreenSaveTest, EverySaveAllocatesAfresh) {
    for (unsigned seed : {6u, 7u, 8u}) {
        random_screen(seed);
        const sim::Screen before = sim::capture_screen();
        const unsigned long allocations = heap_allocations();
        savescrg();
        EXPECT_EQ(heap_allocations(), allocations + 3);
        cover_everything();
        restorescrg();
        EXPECT_EQ(sim::capture_screen(), before) << seed;
    }
}

TEST_F(ScreenSaveTest, RestoreWithoutSaveDoesNothing) {
    random_screen(9);
    const sim::Screen before = sim::capture_screen();
    restorescrg();
    EXPECT_EQ(sim::capture_screen(), before);
}

// A band that cannot be had: the message, a key, and no copy at all; the program goes on
// and the closing window is simply left on the screen.
TEST_F(ScreenSaveTest, MissingBandMeansNoCopy) {
    for (unsigned failing : {1u, 2u, 3u})
        for (const char* key : {"Esc", "F1"}) {
            SetUp();
            random_screen(10);
            setcolor(WHITE);
            settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
            const sim::Screen before = sim::capture_screen();
            keys(key);
            sim::machine.fail_alloc = static_cast<unsigned>(heap_allocations() + failing);
            EXPECT_EQ(savescrg(), 0);
            // The message at (300, 200), and nothing else.
            EXPECT_TRUE(changed_outside(before, 300, 200, 639, 207).empty());
            int written = 0;
            for (int y = 200; y <= 207; ++y)
                for (int x = 300; x < 640; ++x)
                    if (vga::get_pixel(x, y) != at(before, x, y)) {
                        ++written;
                        EXPECT_EQ(vga::get_pixel(x, y), WHITE);
                    }
            EXPECT_GT(written, 100) << "band " << failing;
            // The key is used up, both codes of a function key included.
            EXPECT_EQ(kbhit(), 0) << key;
            EXPECT_EQ(screen_save.gbuffer1, nullptr);
            EXPECT_EQ(screen_save.gbuffer2, nullptr);
            EXPECT_EQ(screen_save.gbuffer3, nullptr);
            cover_everything();
            const sim::Screen covered = sim::capture_screen();
            restorescrg();
            EXPECT_EQ(sim::capture_screen(), covered);
            // The next save works again.
            sim::machine.fail_alloc = 0;
            savescrg();
            boxfill(0, 0, 639, 479, BLACK);
            restorescrg();
            EXPECT_EQ(sim::capture_screen(), covered);
        }
}

} // namespace
