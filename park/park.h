// park: moves the heads of the fixed disks to their landing zones, shows that the disk
// is off and halts the processor, so that the machine can be switched off.
#pragma once
#include "platform/pcbios/bios.h"

#include <cstdint>

// The one register block and the one segment-register block of every BIOS and DOS call.
struct ParkState {
    REGS regs{};
    SREGS sregs{};
};
extern ParkState park;

// Clear to white on blue, cursor home.
void screen_setup();
// The banner and the running box, then the cursor hidden.
void banner();
void reset_disks();
// The number of fixed disks the BIOS reports.
uint8_t count_disks();
// The landing-zone cylinder of fixed disk N (0 or 1) from its BIOS parameter table.
uint16_t landing_zone(int n);
// Seeks fixed disk N to cylinder C, head 0.
void park_disk(int n, uint16_t c);
// The off box over the running box, with the bell, then the cursor hidden.
void off_display();
// Interrupts off, processor stopped: the end of every run that parked.
[[noreturn]] void halt();

// The program: returns to DOS (with 0) only when there is no fixed disk.
int park_main();
