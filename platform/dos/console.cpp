// The PC console services of the DOS build: the BIOS keyboard (INT 16h), the BIOS data
// area itself, the speaker through the timer's channel 2 and port 61h, pauses paced on the
// BIOS tick count and the timer's channel 0 (platform/dos/pace.h), the DOS clock (INT 21h
// AH=2Ah, 2Ch) and DOS standard output.
#include "platform/console.h"
#include "platform/dos/pace.h"
#include "platform/dos/realmode.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

struct Console {
    int pending_scan = -1; // a key without a character hands its scan code to the next getch
    void (*close_handler)() = nullptr;
    bool timer_linear = false; // the timer's channel 0 set to count once per pulse
    bool speaker_on = false;   // channel 2 set to a tone and the speaker's gate open
    unsigned divisor = 0;      // channel 2's count while it sounds
    dos::Pace pace;
};
Console console;

int64_t now_pulses();

RmCall keyboard(uint16_t ax) {
    RmCall c{};
    c.eax = ax;
    dos::interrupt(0x16, c);
    return c;
}

// Whether standard output is the screen (a character device that is the console's output,
// IOCTL AX=4400h) rather than a file or another device.
bool output_is_screen() {
    const RmCall c = dos::dos21(0x4400, 1);
    return !dos::carry(c) && (c.edx & 0x82) == 0x82;
}

// DOS text: a line ends in CR LF. While the screen shows graphics, what would go to it is
// dropped: the BIOS would write it over the picture, where the program shows its messages
// in windows of its own. The bell (7) draws nothing and still sounds.
void write_out(const char* text, size_t n) {
    if (!(n == 1 && text[0] == 7) && dos::graphics_shown() && output_is_screen()) return;
    char buffer[256];
    size_t used = 0;
    auto flush = [&] {
        if (!used) return;
        RmCall c{};
        c.eax = 0x4000;
        c.ebx = 1;
        c.ecx = used;
        c.edx = dos::offset_of(buffer);
        c.ds = dos::segment_of(buffer);
        dos::interrupt(0x21, c);
        used = 0;
    };
    for (size_t i = 0; i < n; ++i) {
        if (used + 2 > sizeof buffer) flush();
        if (text[i] == '\n') buffer[used++] = '\r';
        buffer[used++] = text[i];
    }
    flush();
}

// Days from 1970-01-01 to the civil date Y-M-D.
int32_t days_from_civil(int y, int m, int d) {
    y -= m <= 2;
    const int era = y / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

} // namespace

int kbhit() {
    return console.pending_scan >= 0 || !dos::zero_flag(keyboard(0x0100));
}

int getch() {
    if (console.pending_scan >= 0) {
        const int scan = console.pending_scan;
        console.pending_scan = -1;
        return scan;
    }
    const uint16_t key = static_cast<uint16_t>(keyboard(0x0000).eax);
    dos::pace_key(console.pace, now_pulses());
    const int ch = key & 0xFF;
    if (ch == 0) console.pending_scan = key >> 8;
    return ch;
}

int int86(int intno, REGS* in, REGS* out) {
    RmCall c{};
    c.eax = in->x.ax;
    c.ebx = in->x.bx;
    c.ecx = in->x.cx;
    c.edx = in->x.dx;
    c.esi = in->x.si;
    c.edi = in->x.di;
    dos::interrupt(static_cast<uint8_t>(intno), c);
    const unsigned function = (in->x.ax >> 8) & 0xFF; // the practice loop's key reads
    if (intno == 0x16 && (function == 0x00 || function == 0x10))
        dos::pace_key(console.pace, now_pulses());
    out->x.ax = static_cast<uint16_t>(c.eax);
    out->x.bx = static_cast<uint16_t>(c.ebx);
    out->x.cx = static_cast<uint16_t>(c.ecx);
    out->x.dx = static_cast<uint16_t>(c.edx);
    out->x.si = static_cast<uint16_t>(c.esi);
    out->x.di = static_cast<uint16_t>(c.edi);
    out->x.flags = c.flags;
    out->x.cflag = c.flags & 1;
    return out->x.ax;
}

volatile BiosDataArea* bios_data_area() {
    return dos::at_linear<volatile BiosDataArea>(0x417);
}

void sound(unsigned frequency) {
    dos::pace_tone(console.pace);
    if (frequency < 19) { // below what the timer's 16-bit divisor reaches
        nosound();
        return;
    }
    const unsigned divisor = 1193182u / frequency;
    if (!console.speaker_on) {
        dos::outb(0x43, 0xB6); // channel 2, low then high byte, square wave
    } else if (divisor == console.divisor) {
        return;
    }
    // A sounding speaker takes its next tone from the count alone: the channel keeps its
    // mode, and the gate its setting (a sweep of a thousand tones writes two bytes a tone).
    dos::outb(0x42, static_cast<uint8_t>(divisor & 0xFF));
    dos::outb(0x42, static_cast<uint8_t>(divisor >> 8));
    console.divisor = divisor;
    if (!console.speaker_on) {
        dos::outb(0x61, static_cast<uint8_t>(dos::inb(0x61) | 3));
        console.speaker_on = true;
    }
}

void nosound() {
    dos::pace_tone(console.pace);
    dos::outb(0x61, static_cast<uint8_t>(dos::inb(0x61) & ~3));
    console.speaker_on = false;
}

namespace {

// The timer's channel 0 counts its 1,193,182 Hz input down; the BIOS leaves it in mode 3,
// where it counts by twos and twice per tick. Set to mode 2 with the same full count, it
// counts each input pulse once per tick and the BIOS clock keeps its 18.2 Hz, so two reads
// of it less than 55 ms apart give the time between them to a microsecond.
void count_linearly() {
    if (console.timer_linear) return;
    console.timer_linear = true;
    dos::outb(0x43, 0x34); // channel 0, low then high byte, mode 2
    dos::outb(0x40, 0);
    dos::outb(0x40, 0);
}

uint16_t timer_count() {
    dos::outb(0x43, 0x00); // latch channel 0
    const uint8_t low = dos::inb(0x40);
    return static_cast<uint16_t>(low | dos::inb(0x40) << 8);
}

// The time since midnight in pulses: the BIOS tick count and channel 0's count within the
// tick. A tick's interrupt waits in the controller until it is served, so the tick count
// stands still between two calls that serve it: when the second finds a tick waiting (the
// count may have started the next tick already), the reads are made again.
int64_t now_pulses() {
    count_linearly();
    const volatile uint32_t* ticks = dos::at_linear<volatile uint32_t>(0x46C);
    for (;;) {
        dos::serve_waiting_interrupts();
        const uint32_t tick = *ticks;
        const uint16_t count = timer_count();
        dos::serve_waiting_interrupts();
        if (*ticks == tick)
            return int64_t{tick} * dos::pulses_per_tick + static_cast<uint16_t>(0u - count);
    }
}

} // namespace

// A pause on the pace of those before it (pace.h); the clock ticks and keys that come
// meanwhile are served. The timer counts to a microsecond, where the BIOS wait (INT 15h
// AH=86h) counts in steps of 976 us and rounds up.
void delay(unsigned milliseconds) {
    dos::pace_delay(console.pace, now_pulses(), milliseconds);
    while (dos::pace_waiting(console.pace, now_pulses())) {}
}

int putch(int c) {
    const char ch = static_cast<char>(c);
    write_out(&ch, 1);
    if (ch == 7) console.speaker_on = false; // the BIOS's beep sets channel 2 and ends off
    return c;
}

void clrscr() {
    RmCall c{};
    c.eax = 0x0600;
    c.ebx = 0x0700;
    c.ecx = 0;
    c.edx = 0x184F;
    dos::interrupt(0x10, c);
    c = RmCall{};
    c.eax = 0x0200;
    dos::interrupt(0x10, c);
}

// Local time as seconds since 1970: the date is read again after the time, so that a
// midnight between the two is not mistaken for a day back.
pc_time_t pc_time(pc_time_t* t) {
    RmCall date, time, again;
    do {
        date = dos::dos21(0x2A00);
        time = dos::dos21(0x2C00);
        again = dos::dos21(0x2A00);
    } while ((again.edx & 0xFFFF) != (date.edx & 0xFFFF));
    const int year = static_cast<int>(date.ecx & 0xFFFF), month = (date.edx >> 8) & 0xFF,
              day = date.edx & 0xFF;
    const int hour = (time.ecx >> 8) & 0xFF, minute = time.ecx & 0xFF,
              second = (time.edx >> 8) & 0xFF;
    const pc_time_t now =
        days_from_civil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    if (t) *t = now;
    return now;
}

const char* pc_ctime(const pc_time_t* t) {
    static char text[32];
    static const char* const days[] = {"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int32_t seconds = *t;
    int32_t z = seconds / 86400;
    const int32_t rest = seconds % 86400;
    const char* weekday = days[z % 7];
    z += 719468;
    const int32_t era = z / 146097;
    const int32_t doe = z - era * 146097;
    const int32_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int32_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int32_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int y = static_cast<int>(yoe + era * 400 + (m <= 2));
    std::snprintf(text, sizeof text, "%s %s %2d %02d:%02d:%02d %4d\n", weekday, months[m - 1], d,
                  static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
                  static_cast<int>(rest % 60), y);
    return text;
}

namespace {

// The zone of DOS's local time as the C libraries of DOS read it from the environment's TZ:
// a name, the hours (and minutes) to add to reach UTC, and the name of a summer time if there
// is one ("TZ=ICT-7": 7 hours ahead of UTC; "TZ=EST5EDT"). Whether a summer time is in force
// DOS does not say, so a zone with one, like a TZ that is missing or not of this form, leaves
// the offset unknown.
struct Zone {
    bool read = false, known = false;
    int minutes = 0; // ahead of UTC
};
Zone zone;

// The value of the environment variable NAME (with its '='), or null.
const char* environment(const char* name) {
    const uint16_t segment = *dos::at_linear<uint16_t>(uint32_t{psp_segment} * 16 + 0x2C);
    const char* p = dos::at_linear<const char>(uint32_t{segment} * 16);
    const size_t n = std::strlen(name);
    for (int guard = 0; *p && guard < 32768; ++guard) {
        if (std::strncmp(p, name, n) == 0) return p + n;
        p += std::strlen(p) + 1;
    }
    return nullptr;
}

bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

void read_zone() {
    zone.read = true;
    const char* p = environment("TZ=");
    if (!p) return;
    const char* name = p;
    while (is_letter(*p)) ++p;
    if (p - name < 3) return;
    const int sign = *p == '-' ? -1 : 1;
    if (*p == '-' || *p == '+') ++p;
    if (!is_digit(*p)) return;
    int hours = *p++ - '0';
    if (is_digit(*p)) hours = hours * 10 + (*p++ - '0');
    int minutes = 0;
    if (*p == ':' && is_digit(p[1]) && is_digit(p[2])) {
        minutes = (p[1] - '0') * 10 + (p[2] - '0');
        p += 3;
    }
    if (*p != 0 || hours > 24 || minutes > 59) return; // a summer time, or more than a zone
    zone.known = true;
    zone.minutes = -sign * (hours * 60 + minutes);
}

} // namespace

// DOS's clock is the local time; its zone comes from TZ when that says it plainly.
int pc_utc_offset() {
    if (!zone.read) read_zone();
    return zone.minutes;
}

bool pc_utc_offset_known() {
    if (!zone.read) read_zone();
    return zone.known;
}

double pc_difftime(pc_time_t later, pc_time_t earlier) {
    return static_cast<double>(later) - static_cast<double>(earlier);
}

// The start set INT 23h to an IRET, so that Ctrl-C and Ctrl-Break never end the program.
void ctrlbrk(int (*handler)()) {
    (void)handler;
}

int pc_puts(const char* text) {
    write_out(text, std::strlen(text));
    write_out("\n", 1);
    return 0;
}

int pc_printf(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n > 0) write_out(text, std::strlen(text));
    return n;
}

void pc_exit(int status) {
    nosound();
    if (console.timer_linear) { // the timer as the BIOS left it: mode 3
        dos::outb(0x43, 0x36);
        dos::outb(0x40, 0);
        dos::outb(0x40, 0);
    }
    RmCall c{};
    c.eax = 0x4C00u | (static_cast<unsigned>(status) & 0xFF);
    for (;;) dos::interrupt(0x21, c);
}

// A PC has no close button; a handler is kept for the same program code.
void set_close_handler(void (*handler)()) {
    console.close_handler = handler;
}

void close_requested() {
    if (void (*handler)() = console.close_handler) handler();
    pc_exit(0);
}
