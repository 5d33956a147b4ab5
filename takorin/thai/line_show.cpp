#include "takorin/analyzer/trgraph.h"
#include "takorin/thai/lesson.h"
#include "takorin/thai/line.h"

namespace takorin {

// The analyzer charts the counters of the current run.
int16_t show_g() {
    show(lesson.pRight, lesson.pWrong);
    return 0;
}

} // namespace takorin
