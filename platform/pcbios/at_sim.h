// The simulated AT behind park-sim and the tests: real-mode memory with the interrupt
// vectors and the BIOS fixed-disk parameter tables, an 80 x 25 colour text screen, the
// fixed disks with their head positions, and the log of the BIOS disk calls and the bell.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace atsim {

constexpr int rows = 25;
constexpr int cols = 80;
// The landing zone of a disk whose table was not given one.
constexpr uint16_t default_landing = 615;
// The AT's fixed-disk BIOS knows two drives (parameter tables behind vectors 41h and 46h).
constexpr unsigned table_disks = 2;

struct Cell {
    uint8_t ch = ' ';
    uint8_t attr = 0x07;
};

struct Disk {
    uint16_t cylinders = 615;
    uint8_t heads = 4;
    uint8_t sectors = 17;
    uint16_t landing = default_landing;
    uint16_t head_cylinder = 0; // where the heads are now
};

// One INT 13h AH=0Ch call as the BIOS received it.
struct Seek {
    uint8_t drive, ch, cl, dh;
    uint16_t cylinder; // CH with CL's bits 6-7 as bits 8-9
};

struct AtMachine {
    std::vector<uint8_t> memory = std::vector<uint8_t>(0x100000);
    Cell screen[rows][cols];
    uint8_t cursor_row = 0, cursor_col = 0; // may lie below the screen (hidden cursor)
    uint8_t fixed_disks = 0;                // the count the BIOS reports
    // An XT's BIOS has no drive-parameter query (AH=08h): it sets carry, leaves DL alone.
    bool params_query = true;
    std::vector<Disk> disk; // one per fixed disk
    std::vector<Seek> seeks;
    std::vector<std::string> log; // "reset 80", "params 80 -> 1", "seek 80 cyl ...", "bell"
    unsigned bells = 0;
    bool interrupts = true;
    bool halted = false;
};
extern AtMachine machine;

// A fresh machine with DISKS fixed disks; LANDING gives the landing zones of the first
// disks, default_landing the rest. Only the first two disks get a parameter table.
void power_on(unsigned disks, const std::vector<uint16_t>& landing = {});

// Thrown by cpu_halt: the processor has stopped and the run is over.
struct Halted {};

struct RunEnd {
    bool halted;
    int status; // the program's exit status when it returned to DOS
};
// Runs a program's entry on the machine until it returns or halts.
RunEnd run(int (*program)());

// The screen as 25 lines of UTF-8 text, trailing blanks trimmed.
std::vector<std::string> screen_text();

} // namespace atsim
