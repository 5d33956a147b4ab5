#include "park/park.h"

#include "park/texts.h"

ParkState park;

namespace {

// Row 26 lies below the 25-row screen: the cursor disappears there.
constexpr uint8_t hidden_row = 26;

void set_cursor(uint8_t row, uint8_t col) {
    park.regs.h.ah = 0x02;
    park.regs.h.bh = 0;
    park.regs.h.dh = row;
    park.regs.h.dl = col;
    int86(0x10, &park.regs, &park.regs);
}

} // namespace

void screen_setup() {
    park.regs.h.ah = 0x06;
    park.regs.h.al = 0;
    park.regs.h.bh = 0x1F;
    park.regs.h.ch = 0;
    park.regs.h.cl = 0;
    park.regs.h.dh = 0x19;
    park.regs.h.dl = 0x50;
    int86(0x10, &park.regs, &park.regs);
    set_cursor(0, 0);
}

void banner() {
    dos_printf(format13, banner_top, banner_title, banner_blank, banner_credit, banner_bottom,
               banner_gap, box_top, box_blocks, box_blocks, box_blocks, box_blank, box_running,
               box_bottom);
    set_cursor(hidden_row, 0);
}

void reset_disks() {
    park.regs.h.ah = 0x00;
    park.regs.h.dl = 0x80;
    int86(0x13, &park.regs, &park.regs);
}

uint8_t count_disks() {
    park.regs.h.ah = 0x08;
    park.regs.h.dl = 0x80;
    int86(0x13, &park.regs, &park.regs);
    // A failed query counts no fixed disk. A BIOS without the function (the XT's) or
    // without the drive leaves DL as it was, 80h, which would read as 128 disks and park
    // a drive that is not there before halting the machine.
    return park.regs.x.cflag ? 0 : park.regs.h.dl;
}

uint16_t landing_zone(int n) {
    park.regs.h.ah = 0x35;
    park.regs.h.al = n == 0 ? 0x41 : 0x46;
    int86x(0x21, &park.regs, &park.regs, &park.sregs);
    return peek(park.sregs.es, static_cast<uint16_t>(park.regs.x.bx + 12));
}

void park_disk(int n, uint16_t c) {
    park.regs.h.ah = 0x0C;
    park.regs.h.al = 1;
    park.regs.h.ch = static_cast<uint8_t>(c & 0xFF);
    park.regs.h.cl = static_cast<uint8_t>((((c & 0x300) >> 2) & 0xC0) + 1);
    park.regs.h.dh = 0;
    park.regs.h.dl = static_cast<uint8_t>(0x80 + n);
    int86(0x13, &park.regs, &park.regs);
}

void off_display() {
    set_cursor(10, 0);
    dos_printf(format7, box_top, box_off, box_blank, box_blocks, box_blocks, box_blocks,
               box_bottom_bell);
    set_cursor(hidden_row, 0);
}

void halt() {
    disable();
    cpu_halt();
}

int park_main() {
    screen_setup();
    banner();
    reset_disks();
    const uint8_t disks = count_disks();
    if (disks == 0) {
        dos_printf("%s", error_text);
        return 0;
    }
    park_disk(0, landing_zone(0));
    if (disks == 2) park_disk(1, landing_zone(1));
    off_display();
    halt();
}
