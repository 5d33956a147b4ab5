// The simulated AT: the BIOS video, fixed-disk and DOS services park calls, on the
// machine state of at_sim.h.
#include "platform/pcbios/at_sim.h"

#include "platform/pcbios/bios.h"
#include "platform/pcbios/services.h"
#include "platform/pcbios/text.h"

#include <cstdarg>
#include <cstdio>

namespace atsim {

AtMachine machine;

namespace {

constexpr uint8_t last_row = rows - 1;
constexpr uint8_t last_col = cols - 1;

// Where the parameter tables lie: the first in the BIOS ROM's table area, the second at
// the top of conventional memory, as BIOSes with user-defined drive types keep it.
struct TablePlace {
    uint8_t vector;
    uint16_t segment, offset;
};
constexpr TablePlace table_place[table_disks] = {{0x41, 0xF000, 0xE401}, {0x46, 0x9FC0, 0x003E}};

uint32_t linear(uint16_t segment, uint16_t offset) {
    return (uint32_t{segment} * 16 + offset) & 0xFFFFF;
}

void poke8(uint16_t segment, uint16_t offset, uint8_t value) {
    machine.memory[linear(segment, offset)] = value;
}

void poke16(uint16_t segment, uint16_t offset, uint16_t value) {
    poke8(segment, offset, static_cast<uint8_t>(value));
    poke8(segment, static_cast<uint16_t>(offset + 1), static_cast<uint8_t>(value >> 8));
}

void write_table(const Disk& d, uint16_t segment, uint16_t offset) {
    auto at = [offset](int field) { return static_cast<uint16_t>(offset + field); };
    poke16(segment, at(0), d.cylinders);
    poke8(segment, at(2), d.heads);
    poke16(segment, at(5), static_cast<uint16_t>(d.cylinders / 2)); // write precompensation
    poke8(segment, at(8), d.heads > 8 ? 0x08 : 0x00);               // control byte
    poke16(segment, at(12), d.landing);
    poke8(segment, at(14), d.sectors);
}

std::string hex2(unsigned v) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", v & 0xFF);
    return text;
}

// --- video ---

void scroll_up(uint8_t lines, uint8_t attr, uint8_t top, uint8_t left, uint8_t bottom,
               uint8_t right) {
    if (bottom > last_row) bottom = last_row;
    if (right > last_col) right = last_col;
    if (top > bottom || left > right) return;
    const int height = bottom - top + 1;
    const int n = (lines == 0 || lines > height) ? height : lines;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c)
            machine.screen[r][c] = r + n <= bottom ? machine.screen[r + n][c] : Cell{' ', attr};
}

// The BIOS teletype output under DOS's console: the character goes to the cursor and keeps
// the cell's attribute; a line feed on the bottom row scrolls the screen with the
// attribute under the cursor. A cursor placed below the screen writes on the bottom row.
void tty(uint8_t c) {
    uint8_t row = machine.cursor_row > last_row ? last_row : machine.cursor_row;
    uint8_t col = machine.cursor_col > last_col ? last_col : machine.cursor_col;
    auto line_feed = [&row, &col] {
        if (row < last_row) {
            ++row;
        } else {
            scroll_up(1, machine.screen[row][col].attr, 0, 0, last_row, last_col);
        }
    };
    switch (c) {
    case 0x07:
        ++machine.bells;
        machine.log.push_back("bell");
        return; // the cursor stays where it is, even below the screen
    case '\b':
        if (col > 0) --col;
        break;
    case '\r': col = 0; break;
    case '\n': line_feed(); break;
    default:
        machine.screen[row][col].ch = c;
        if (++col == cols) {
            col = 0;
            line_feed();
        }
        break;
    }
    machine.cursor_row = row;
    machine.cursor_col = col;
}

// --- fixed disks ---

Disk* disk_of(uint8_t drive) {
    if (drive < 0x80 || drive - 0x80u >= machine.disk.size()) return nullptr;
    return &machine.disk[drive - 0x80u];
}

void finish(REGS& r, bool ok, uint8_t error) {
    r.h.ah = ok ? 0x00 : error;
    r.x.cflag = ok ? 0 : 1;
}

} // namespace

void power_on(unsigned disks, const std::vector<uint16_t>& landing) {
    machine = AtMachine{};
    machine.fixed_disks = static_cast<uint8_t>(disks);
    machine.disk.resize(disks);
    for (unsigned i = 0; i < disks && i < landing.size(); ++i) machine.disk[i].landing = landing[i];
    for (unsigned i = 0; i < disks && i < table_disks; ++i) {
        const TablePlace& p = table_place[i];
        write_table(machine.disk[i], p.segment, p.offset);
        poke16(0, static_cast<uint16_t>(p.vector * 4), p.offset);
        poke16(0, static_cast<uint16_t>(p.vector * 4 + 2), p.segment);
    }
}

RunEnd run(int (*program)()) {
    try {
        return {false, program()};
    } catch (const Halted&) { return {true, 0}; }
}

std::vector<std::string> screen_text() {
    std::vector<std::string> lines;
    for (const auto& row : machine.screen) {
        std::string cp437;
        for (const Cell& cell : row) cp437 += static_cast<char>(cell.ch);
        const size_t end = cp437.find_last_not_of(std::string(" \0\xFF", 3));
        cp437.resize(end == std::string::npos ? 0 : end + 1);
        lines.push_back(pctext::to_utf8(cp437));
    }
    return lines;
}

} // namespace atsim

// --- the PC services on the simulated AT ---

namespace pcservice {
using namespace atsim;

void video(REGS& r) {
    switch (r.h.ah) {
    case 0x02: // set cursor position (page 0 is the only page shown)
        if (r.h.bh == 0) {
            machine.cursor_row = r.h.dh;
            machine.cursor_col = r.h.dl;
        }
        break;
    case 0x06: scroll_up(r.h.al, r.h.bh, r.h.ch, r.h.cl, r.h.dh, r.h.dl); break;
    default: break;
    }
}

void fixed_disk(REGS& r) {
    const uint8_t drive = r.h.dl;
    Disk* d = disk_of(drive);
    switch (r.h.ah) {
    case 0x00: // reset: the controller recalibrates the drives
        machine.log.push_back("reset " + hex2(drive));
        for (Disk& each : machine.disk) each.head_cylinder = 0;
        finish(r, d != nullptr, 0x01);
        break;
    case 0x08: { // drive parameters
        if (!machine.params_query) {
            machine.log.push_back("params " + hex2(drive) + " unknown");
            finish(r, false, 0x01);
            break;
        }
        if (d) {
            const unsigned last = d->cylinders > 0 ? d->cylinders - 1u : 0u;
            r.h.ch = static_cast<uint8_t>(last);
            r.h.cl = static_cast<uint8_t>(((last >> 2) & 0xC0) | (d->sectors & 0x3F));
            r.h.dh = static_cast<uint8_t>(d->heads - 1);
        } else {
            r.h.ch = r.h.cl = r.h.dh = 0;
        }
        r.h.dl = machine.fixed_disks;
        machine.log.push_back("params " + hex2(drive) + " -> " + std::to_string(r.h.dl));
        finish(r, d != nullptr, 0x07);
        break;
    }
    case 0x0C: { // seek
        const uint16_t cylinder = static_cast<uint16_t>(r.h.ch | ((r.h.cl & 0xC0) << 2));
        machine.seeks.push_back({drive, r.h.ch, r.h.cl, r.h.dh, cylinder});
        machine.log.push_back("seek " + hex2(drive) + " cyl " + std::to_string(cylinder) + " ch " +
                              hex2(r.h.ch) + " cl " + hex2(r.h.cl));
        if (d) d->head_cylinder = cylinder;
        finish(r, d != nullptr, 0x01);
        break;
    }
    default: finish(r, false, 0x01); break;
    }
}

void dos(REGS& r, SREGS& s) {
    switch (r.h.ah) {
    case 0x35: { // get interrupt vector
        const uint16_t at = static_cast<uint16_t>(r.h.al * 4);
        r.x.bx = peek(0, at);
        s.es = peek(0, static_cast<uint16_t>(at + 2));
        break;
    }
    default: r.x.cflag = 1; break;
    }
}

} // namespace pcservice

uint16_t peek(uint16_t segment, uint16_t offset) {
    const auto& m = atsim::machine.memory;
    const uint8_t low = m[atsim::linear(segment, offset)];
    const uint8_t high = m[atsim::linear(segment, static_cast<uint16_t>(offset + 1))];
    return static_cast<uint16_t>(low | high << 8);
}

int dos_printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = pctext::vformat(format, args);
    va_end(args);
    // DOS's text-mode stream writes a line end as CR LF.
    for (char c : text) {
        if (c == '\n') atsim::tty('\r');
        atsim::tty(static_cast<uint8_t>(c));
    }
    return static_cast<int>(text.size());
}

void disable() {
    atsim::machine.interrupts = false;
}

void cpu_halt() {
    atsim::machine.halted = true;
    throw atsim::Halted{};
}
