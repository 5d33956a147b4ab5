// PC console services of our machine: keyboard, BIOS keyboard service, speaker, clock,
// Ctrl-Break, the text screen and standard output.
#pragma once
#include "platform/regs.h"

#include <cstdint>

// Non-zero when a keystroke waits; it is not consumed.
int kbhit();
// Waits for a keystroke and returns its character; a key without a character gives 0 and
// its scan code on the next call.
int getch();
// Software interrupt. Only the BIOS keyboard service is there: interrupt 0x16 with AH = 0
// (wait for a key and remove it: AL character, AH scan code).
int int86(int intno, REGS* in, REGS* out);

// The keyboard status word of the BIOS data area at 0040:0017.
struct BiosDataArea {
    uint16_t kbdStat;
};
// The BIOS data area as the program addresses it through a far pointer.
volatile BiosDataArea* bios_data_area();
constexpr uint16_t scrollLockOn = 0x10;
constexpr uint16_t numLockOn = 0x20;
constexpr uint16_t capsLockOn = 0x40;

// The speaker and pauses.
void sound(unsigned frequency);
void nosound();
void delay(unsigned milliseconds);

// Console output of one character; 7 is the beep.
int putch(int c);
void clrscr();

// The clock. pc_time counts whole seconds; pc_ctime gives the 26-character text
// "Www Mmm dd hh:mm:ss yyyy\n" with the time of day at positions 11 to 18.
using pc_time_t = int32_t;
pc_time_t pc_time(pc_time_t* t);
const char* pc_ctime(const pc_time_t* t);
double pc_difftime(pc_time_t later, pc_time_t earlier);
// Minutes the local time of pc_time is ahead of UTC (0 when not known).
int pc_utc_offset();
// Whether the machine knows that offset: a DOS clock keeps local time in no zone, and knows
// it only from the TZ variable.
bool pc_utc_offset_known();

// Registers the Ctrl-Break handler; a handler returning non-zero lets the program go on.
void ctrlbrk(int (*handler)());

// Standard output.
int pc_puts(const char* text);
int pc_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Ends the program with its exit status.
[[noreturn]] void pc_exit(int status);

// The machine's power switch (the window's close button): the program registers what must
// happen before it ends. Without a handler the program ends with status 0.
void set_close_handler(void (*handler)());
// Called by a backend when the user closes the machine; does not return.
[[noreturn]] void close_requested();
