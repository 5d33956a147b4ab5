// Program entry: take hold of the console, start graphics, draw the practice screen and
// run the practice loop until the learner leaves.
#include "platform/console.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/program.h"
#include "takorin/practice/scoreboard.h"
#include "takorin/practice/signs.h"
#include "takorin/practice/timer.h"
#include "takorin/practice/tr3.h"
#include "takorin/record/journal.h"
#include "takorin/screen/failure.h"
#include "takorin/screen/raster.h"
#include "takorin/settings/settings_file.h"
#include "takorin/thai/lesson.h"

namespace takorin {

PracticeState practice;

int trbreak() {
    return 7;
}

namespace {
constexpr unsigned close_message_ms = 3000;

// Closing the machine stores the current lesson, as every way out does, and ends without
// waiting for a key. A store that fails is shown for a moment and ends with status 1; so
// does a close without a lesson, which only a failure of start-up can leave.
void store_lesson_and_end() {
    int status = 1;
    record_end(practice_counts());
    if (lesson.pPattern) {
        if (const char* message = store_lesson(static_cast<int16_t>(lesson.now_file))) {
            failure_window(message, dos_cause(), nullptr);
            delay(close_message_ms);
        } else {
            status = 0;
        }
    }
    closegraph();
    pc_exit(status);
}
} // namespace

void main1() {
    vgaset();
    if (graphresult() != 0) {
        pc_puts("graphic not avaiable on this computer");
        return;
    }
    set_close_handler(store_lesson_and_end);
    scr1(1);
    record_begin();
    practice = PracticeState{};
    timer.tbarx = 79;
    timer.min1 = 0;
    timer.min2 = 5;
    sswapsound();
    practice_loop();
}

} // namespace takorin

int takorin_main() {
    ctrlbrk(takorin::trbreak);
    clrscr();
    takorin::main1();
    return 0;
}
