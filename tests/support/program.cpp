/*
 * Puts the global states of the program's modules back to their start values, so that tests
 * sharing one process do not see each other's leavings. The font file and the memory are released
 * first, because the assignments that follow overwrite the pointers needed for it.
 */
#include "support/program.h"

#include "platform/files.h"
#include "platform/heap.h"
#include "takorin/catalogue/catalogue.h"
#include "takorin/chart/keyboard_strip.h"
#include "takorin/drill/weak_drill.h"
#include "takorin/practice/scoreboard.h"
#include "takorin/practice/signs.h"
#include "takorin/practice/timer.h"
#include "takorin/practice/tr3.h"
#include "takorin/record/journal.h"
#include "takorin/screen/screen_save.h"
#include "takorin/settings/settings_file.h"
#include "takorin/settings/setup_screen.h"
#include "takorin/thai/font.h"
#include "takorin/thai/lesson.h"
#include "takorin/thai/line.h"
#include "takorin/thai/thai_code.h"

using namespace takorin;

namespace program {

void reset() {
    if (font.filefont) dos_fclose(font.filefont);
    // Whatever these pointers hold goes to farfree, so a test must not leave its own buffer in
    // one.
    farfree(lesson.pPattern);
    farfree(lesson.pRight);
    farfree(lesson.pWrong);
    farfree(font.pBig_font);
    farfree(font.pSmall_font);
    farfree(catalogue.names);
    farfree(screen_save.gbuffer1);
    farfree(screen_save.gbuffer2);
    farfree(screen_save.gbuffer3);
    // A new state also drops the freed pointers, so the next reset does not free them twice.
    lesson = LessonState{};
    font = FontState{};
    catalogue = CatalogueState{};
    screen_save = ScreenSave{};
    lines = LineState{};
    layout = LayoutState{};
    sounds = SoundState{};
    timer = TimerState{};
    score = ScoreState{};
    practice = PracticeState{};
    ::settings = SettingsState{};
    setup = SetupState{};
    journal = JournalState{};
    strip_state = StripState{};
    weak_drill = DrillState{};
}

} // namespace program
