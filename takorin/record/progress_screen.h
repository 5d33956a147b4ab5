// The progress screen (F2): the learner's last practices as charts, the best and latest
// speed of the lesson, practice time and the keys most often missed, from takorin.log.
#pragma once
#include "takorin/record/progress.h"

// Reads the learner's record into progress; false when there is no record file.
bool load_progress(Progress& progress);
// The screen, modal; Enter or Esc leaves it. The caller saves and restores the screen.
void progress_screen();
