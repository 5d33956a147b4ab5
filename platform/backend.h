// What a machine backend (the desktop window, the simulated PC or the web page) gives the PC
// services. Exactly one backend is linked into an executable; the program never includes this
// file. DOS has no backend of this kind: platform/dos writes the PC's services themselves
// (console, files, heap) over DOS, and gives the adapter's over the real VGA.
// Display memory is not among these: the program writes it through platform/vram.h and the
// graphics library through platform/vga.h, which the emulated VGA (platform/vga.cpp)
// provides to every backend here and a real PC provides through its graphics controller
// (platform/dos/vga.cpp); a backend only shows what the emulated memory holds.
#pragma once
#include <cstddef>
#include <cstdint>

namespace backend {

// The display: false when the machine has no VGA (initgraph then fails).
bool open_display();
void close_display();
// The machine keeps a keyboard strip beside its screen (platform/strip.h): the window and
// the web page always (they show it or not as the learner chose), the simulated PC when
// asked for one in its shots.
bool has_strip();

// Keyboard. key_waiting is the poll behind kbhit: it may present the screen, run the
// machine's clock on and hand the processor back briefly when nothing waits.
bool key_waiting();
// Removes the next keystroke, waiting for one: scan code in the high byte, character low.
uint16_t read_key();
// The BIOS keyboard flag byte (0040:0017).
uint8_t keyboard_flags();

// Time of day as the machine's clock shows it, in milliseconds since 1970-01-01 00:00:00
// of local time (so that formatting it as UTC gives the local wall-clock time).
int64_t now_ms();
void sleep_ms(unsigned ms);
// How many minutes local time is ahead of UTC now (negative west of Greenwich).
int utc_offset_minutes();

// The speaker: a square wave of hz until the next call; 0 stops it.
void speaker(unsigned hz);
void bell();

// Standard output of the program.
void write_stdout(const char* text, size_t length);

// True when the file NAME in the current directory carries the read-only attribute.
bool file_readonly(const char* name);

// The N-th far-heap allocation that must fail (0: none).
unsigned failing_allocation();

// Ends the process with the program's exit status, after the backend has finished its
// own output (screenshots, logs, closing the window).
[[noreturn]] void terminate(int status);

} // namespace backend
