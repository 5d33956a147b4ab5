// The score of a practice run: counts, the speed bar, the restarts and the
// end-of-practice dialog.
#pragma once
#include "takorin/record/journal.h"

#include <cstdint>

namespace takorin {

struct ScoreState {
    int32_t kcount = 0;  // right keys of the current run
    int32_t kcount1 = 0; // wrong keys of the current run
};
extern ScoreState score;

// The counts of the run as the record and the progress screen take them.
PracticeCounts practice_counts();

int16_t speedgay();
int16_t Init_scr();
int16_t Init_scr1();
// The end-of-practice dialog with its question; Ctime 1 when the practice time is over.
int16_t endof_lesson(const uint8_t* label, int16_t Ctime);
// The speed-bar update after every key with a character.
void speed_update();
// The speed bar as it stands, without the winner's pause.
void draw_speed_bar();

} // namespace takorin
