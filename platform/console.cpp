#include "platform/console.h"

#include "platform/backend.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {
// A key without a character hands its scan code to the next getch.
int pending_scan = -1;
BiosDataArea bios_area;
} // namespace

int kbhit() {
    return pending_scan >= 0 || backend::key_waiting();
}

int getch() {
    if (pending_scan >= 0) {
        const int scan = pending_scan;
        pending_scan = -1;
        return scan;
    }
    const uint16_t key = backend::read_key();
    const int ch = key & 0xFF;
    if (ch == 0) pending_scan = key >> 8;
    return ch;
}

int int86(int intno, REGS* in, REGS* out) {
    if (intno == 0x16 && in->h.ah == 0) {
        const uint16_t key = backend::read_key();
        out->x.ax = key;
        out->x.cflag = 0;
        return out->x.ax;
    }
    out->x.cflag = 1;
    return out->x.ax;
}

volatile BiosDataArea* bios_data_area() {
    bios_area.kbdStat = backend::keyboard_flags();
    return &bios_area;
}

void sound(unsigned frequency) {
    backend::speaker(frequency);
}
void nosound() {
    backend::speaker(0);
}
void delay(unsigned milliseconds) {
    backend::sleep_ms(milliseconds);
}

int putch(int c) {
    if (c == 7) {
        backend::bell();
    } else {
        const char ch = static_cast<char>(c);
        backend::write_stdout(&ch, 1);
    }
    return c;
}

void clrscr() {}

pc_time_t pc_time(pc_time_t* t) {
    const pc_time_t now = static_cast<pc_time_t>(backend::now_ms() / 1000);
    if (t) *t = now;
    return now;
}

namespace {

// Two digits of N (0..99) at TEXT.
void two_digits(char* text, int n) {
    text[0] = static_cast<char>('0' + n / 10);
    text[1] = static_cast<char>('0' + n % 10);
}

} // namespace

const char* pc_ctime(const pc_time_t* t) {
    static char text[32];
    // The practice loop asks for the time on every idle step; the text changes once a second,
    // and its date once a day: within a day only the time of day is written anew.
    constexpr std::time_t DAY = 86400;
    static std::time_t made_for = 0, day_start = 0;
    static bool made = false;
    const std::time_t seconds = *t;
    if (made && seconds == made_for) return text;
    if (!made || seconds < day_start || seconds >= day_start + DAY) {
        std::tm tm{};
        gmtime_r(&seconds, &tm);
        static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        std::snprintf(text, sizeof text, "%s %s %2d %02d:%02d:%02d %4d\n", days[tm.tm_wday],
                      months[tm.tm_mon], tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                      tm.tm_year + 1900);
        day_start = seconds - (tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec);
    } else {
        const int of_day = static_cast<int>(seconds - day_start);
        two_digits(text + 11, of_day / 3600);
        two_digits(text + 14, of_day / 60 % 60);
        two_digits(text + 17, of_day % 60);
    }
    made = true;
    made_for = seconds;
    return text;
}

int pc_utc_offset() {
    return backend::utc_offset_minutes();
}

bool pc_utc_offset_known() {
    return true;
}

double pc_difftime(pc_time_t later, pc_time_t earlier) {
    return static_cast<double>(later) - static_cast<double>(earlier);
}

void ctrlbrk(int (*handler)()) {
    // Neither backend delivers Ctrl-Break to the program: the window ignores SIGINT and
    // the simulation has no terminal. A handler that would end the program is not needed.
    (void)handler;
}

int pc_puts(const char* text) {
    backend::write_stdout(text, std::strlen(text));
    backend::write_stdout("\n", 1);
    return 0;
}

int pc_printf(const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n > 0) backend::write_stdout(text, std::strlen(text));
    return n;
}

void pc_exit(int status) {
    backend::terminate(status);
}

namespace {
void (*close_handler)() = nullptr;
bool closing = false; // the handler runs
} // namespace

void set_close_handler(void (*handler)()) {
    close_handler = handler;
    closing = false;
}

void close_requested() {
    // A second close while the handler runs ends at once; what the handler was to store
    // may be lost, so that end is no success.
    if (closing) backend::terminate(1);
    if (void (*handler)() = close_handler) {
        closing = true;
        handler();
    }
    backend::terminate(0);
}
