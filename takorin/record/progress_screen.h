// The progress screen (F2): the learner's last practices as charts, the best and latest
// speed of the lesson, practice time and the keys most often missed, from takorin.log.
#pragma once
#include "takorin/record/journal.h"
#include "takorin/record/progress.h"

namespace takorin {

// What the progress screen holds while it is open (some 22 KB, from the far heap): the
// figures and what reads the record into them.
struct ProgressRoom {
    Progress progress;
    RecordSplitter splitter;
    char chunk[4096];
};

// Reads the learner's record into room.progress; false when there is no record file.
bool load_progress(ProgressRoom& room);
// The screen, modal; without the memory for its room, a message for a moment and back. Esc leaves
// it; Enter asks for the drill of the weak keys and leaves it with their characters in drill (room
// for progress_key_count), or, with nothing to drill, says so and stays. Returns how many
// characters to drill, 0 for none. The caller saves and restores the screen. The practice under
// way, once a key is typed, is the charts' last bar.
int progress_screen(uint8_t* drill, const PracticeCounts& now);

} // namespace takorin
