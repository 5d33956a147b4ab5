// How the program says that it cannot go on: the message, the cause in plain words, the
// key to end with, and a non-zero exit status.
#pragma once

namespace takorin {

extern const char press_key_to_exit[]; // "Press any key to Exit ...Thanks"
extern const char not_enough_memory[]; // "Not enough memory": a screen or a drill cannot open

// A window over whatever the screen shows, with MESSAGE, its CAUSE on a line of its own
// (none when empty) and PROMPT below them (none when null); the two texts also go to
// standard output. A cause too long for its line keeps its start and loses the middle of
// its path; a character the font cannot draw is shown as "?".
void failure_window(const char* message, const char* cause, const char* prompt);

// failure_window without a prompt over the screen for a few seconds, then the screen and
// the drawing state as they were: for what the learner should know but need not answer.
// Without the memory to put the screen back, nothing is shown.
void passing_notice(const char* message, const char* cause);

// failure_window with "Press any key to Exit ...Thanks", then a key, graphics closed and
// exit status 1.
[[noreturn]] void fail_and_exit(const char* message, const char* cause);

// The cause of a loader's message, between the message at y 200 and the key line at 270,
// in the loaders' colour, fitted to the screen as the failure window fits its cause.
void loader_cause(const char* cause);

} // namespace takorin
