// The learner's record: every practice that ends with a key typed is added to takorin.log
// in the learner's folder, one line each (see record_line.h).
#pragma once
#include "takorin/record/record_line.h"

namespace takorin {

// What the practice counted when it ends or is looked at: right and wrong keys, the seconds
// and whole minutes counted, and the practice time set in minutes.
struct PracticeCounts {
    int32_t right = 0;
    int32_t wrong = 0;
    int32_t seconds = 0;
    int32_t minutes = 0;
    int32_t minutes_set = 0;
};

extern const char record_file_name[]; // "takorin.log"

struct JournalState {
    bool open = false; // a practice has begun and is not recorded yet
    bool told = false; // the learner has been told that the record cannot be written
    PracticeRecord record;
    char line[record_line_room] = {};
};
extern JournalState journal;

// The layout keys are typed with now, as the record names it: English while typed keys are
// not Thai.
RecordLayout typing_layout();

// A practice starts: its lesson, layout and start time are noted.
void record_begin();
// The practice ends (a restart, another lesson, new settings, the way out, the window
// closed): its line is added when a key was typed. A line that cannot be written costs
// nothing but the line: the first time in a run the learner is told so, once.
void record_end(const PracticeCounts& counts);

} // namespace takorin
