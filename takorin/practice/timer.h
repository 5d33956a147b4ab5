// The practice timer: clock, time bar, countdown of the practice time, blink and elapsed
// time, all counted in observed changes of the time of day.
#pragma once
#include <cstdint>

namespace takorin {

struct TimerState {
    int16_t hour1 = 0, hour2 = 0, min1 = 0, min2 = 5;     // running countdown
    int16_t hour21 = 0, hour22 = 0, min21 = 0, min22 = 5; // the set practice time
    int32_t timesec = 0;                                  // counted seconds of the run
    int16_t tsec = 0;                                     // seconds into the time-bar sweep
    int16_t tmin = 0;                                     // counted minutes of the run
    int16_t tbarx = 79;                                   // left x of the time-bar slider
    char rtime[10] = {};                                  // " hh:mm:ss"
};
extern TimerState timer;

int16_t caltime();
void set_time(int16_t h1, int16_t h2, int16_t m1, int16_t m2);
void return_time();
int16_t set_time1();
// "h:m:s" as the elapsed time shows it, no leading zeros, into OUT of elapsed_text_room
// characters. Written by hand: it runs once a second, and the C library's formatter, cold
// after a second's sleep, costs more than drawing the digits.
constexpr int elapsed_text_room = 36; // three of "-2147483648", two colons, the end
void format_elapsed(char* out, int hours, int minutes, int seconds);
// The clock, the time bar, the blink and the elapsed time as the last second left them,
// on a practice screen drawn afresh.
void redraw_timer();

} // namespace takorin
