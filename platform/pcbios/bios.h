// The PC services park reaches: software interrupts through a register block, memory by
// segment and offset, console output through DOS, and the processor's interrupt flag and
// halt. Exactly one implementation is linked into an executable: the simulated AT
// (pcbios_sim) or the host terminal (pcbios_host).
#pragma once
#include "platform/regs.h"

#include <cstdint>

// Software interrupt INTNO with the registers of IN; the registers after the call, with
// cflag set from the carry flag, go to OUT (which may be IN). Returns AX after the call.
// Reached: INT 10h AH=06h and 02h, INT 13h AH=00h, 08h and 0Ch.
int int86(int intno, REGS* in, REGS* out);
// The same with segment registers: DS and ES go in from SEGS and come back in SEGS.
// Reached: INT 21h AH=35h (ES:BX = interrupt vector AL).
int int86x(int intno, REGS* in, REGS* out, SREGS* segs);

// The 16-bit little-endian word at SEGMENT:OFFSET of real-mode memory.
uint16_t peek(uint16_t segment, uint16_t offset);

// Formatted print to DOS standard output (the console), in code page 437: "\n" ends a
// line, 0x07 rings the bell.
int dos_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Clears the processor's interrupt flag: the keyboard and the clock no longer get through.
void disable();
// Stops the processor. With interrupts disabled nothing wakes it again.
[[noreturn]] void cpu_halt();
