// The PC services on the host terminal. The text screen is the terminal, driven with ANSI
// control sequences; code page 437 goes out as UTF-8. A modern host has no BIOS fixed-disk
// service and no real-mode memory: the disk calls fail, the drive-parameter query reports
// no fixed disk, interrupt vectors and memory read zero.
#include "platform/pcbios/host.h"

#include "platform/pcbios/bios.h"
#include "platform/pcbios/services.h"
#include "platform/pcbios/text.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace hostpc {
namespace {

constexpr int last_row = 24;
constexpr int last_col = 79;

struct HostState {
    bool cursor_hidden = false;
};
HostState host;

void out(const std::string& s) {
    std::fwrite(s.data(), 1, s.size(), stdout);
    std::fflush(stdout);
}

// SGR of a text attribute: the PC's colour order (blue 1, red 4) against ANSI's (red 1,
// blue 4); bit 3 the bright foreground. Blinking is not shown.
std::string sgr(uint8_t attr) {
    static const int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    const int fg = (attr & 0x08 ? 90 : 30) + ansi[attr & 7];
    const int bg = 40 + ansi[(attr >> 4) & 7];
    return "\x1b[0;" + std::to_string(fg) + ";" + std::to_string(bg) + "m";
}

std::string move_to(int row, int col) {
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
}

void scroll_up(uint8_t lines, uint8_t attr, int top, int left, int bottom, int right) {
    if (bottom > last_row) bottom = last_row;
    if (right > last_col) right = last_col;
    if (top > bottom || left > right) return;
    const bool whole = top == 0 && left == 0 && bottom == last_row && right == last_col;
    const int height = bottom - top + 1;
    // Text written afterwards takes the colours of the cleared cells; the BIOS leaves the
    // cursor where it was (the terminal's saved cursor brings back its old colours, so
    // they are set again after it).
    std::string s = sgr(attr);
    if (lines == 0 || lines > height) {
        if (whole) {
            s += "\x1b[2J";
        } else {
            s += "\x1b[s";
            for (int r = top; r <= bottom; ++r)
                s += move_to(r, left) + std::string(static_cast<size_t>(right - left + 1), ' ');
            s += "\x1b[u" + sgr(attr);
        }
    } else if (whole) {
        s += "\x1b[" + std::to_string(lines) + "S";
    } // a terminal cannot scroll a part of its width; such a window is left as it is
    out(s);
}

// The cursor goes where the BIOS puts it; a row below the screen hides it, and text that
// follows lands on the bottom row, as on the simulated AT.
void set_cursor(int row, int col) {
    std::string s;
    const bool below = row > last_row;
    if (below != host.cursor_hidden) s += below ? "\x1b[?25l" : "\x1b[?25h";
    host.cursor_hidden = below;
    out(s + move_to(below ? last_row : row, col > last_col ? last_col : col));
}

} // namespace

void finish() {
    out("\x1b[0m\x1b[?25h");
    host.cursor_hidden = false;
}

} // namespace hostpc

namespace pcservice {
using namespace hostpc;

void video(REGS& r) {
    switch (r.h.ah) {
    case 0x02:
        if (r.h.bh == 0) set_cursor(r.h.dh, r.h.dl);
        break;
    case 0x06: scroll_up(r.h.al, r.h.bh, r.h.ch, r.h.cl, r.h.dh, r.h.dl); break;
    default: break;
    }
}

void fixed_disk(REGS& r) {
    if (r.h.ah == 0x08) r.h.dl = 0; // no fixed disk
    r.h.ah = 0x01;                  // no such service
    r.x.cflag = 1;
}

// The interrupt vectors read zero; DOS's other services are not there.
void dos(REGS& r, SREGS& segs) {
    if (r.h.ah == 0x35) {
        r.x.bx = 0;
        segs.es = 0;
    } else {
        r.x.cflag = 1;
    }
}

} // namespace pcservice

uint16_t peek(uint16_t, uint16_t) {
    return 0;
}

int dos_printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = pctext::vformat(format, args);
    va_end(args);
    std::string utf8;
    for (char c : text) {
        const auto b = static_cast<uint8_t>(c);
        // the terminal acts on the controls the BIOS teletype acts on; the rest are glyphs
        if (b == 0x07 || b == '\b' || b == '\n' || b == '\r')
            utf8 += c;
        else
            utf8 += pctext::cp437_utf8(b);
    }
    hostpc::out(utf8);
    return static_cast<int>(text.size());
}

void disable() {}

// The host cannot stop its processor for the program; the run ends instead, with the
// status park-sim gives a halted machine.
void cpu_halt() {
    hostpc::finish();
    std::exit(3);
}
