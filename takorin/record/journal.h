// The learner's record: every practice that ends with a key typed is added to takorin.log
// in the learner's folder, one line each (see record_line.h).
#pragma once

extern const char record_file_name[]; // "takorin.log"

// A practice starts: its lesson, layout and start time are noted.
void record_begin();
// The practice ends (a restart, another lesson, new settings, the way out, the window
// closed): its line is added when a key was typed. A line that cannot be written costs
// nothing but the line: the first time in a run the learner is told so, once.
void record_end();
