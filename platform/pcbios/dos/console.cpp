// dos_printf for the formats park prints: "%s" takes the next string, "%%" is a percent
// sign, every other character goes out as it is. Output goes to DOS standard output
// (handle 1, so that it can be redirected) through INT 21h AH=40h, and "\n" goes out as
// CR LF as DOS text does.
#include "platform/pcbios/bios.h"

#include <stdarg.h>

namespace {

struct Console {
    char buffer[128];
    uint16_t used;
    int printed;
};
Console console;

void flush() {
    if (console.used == 0) return;
    REGS r{};
    r.h.ah = 0x40;
    r.x.bx = 1;
    r.x.cx = console.used;
    r.x.dx = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(console.buffer));
    int86(0x21, &r, &r);
    console.used = 0;
}

void put(char c) {
    if (console.used == sizeof console.buffer) flush();
    console.buffer[console.used++] = c;
    ++console.printed;
}

void put_text(char c) {
    if (c == '\n') put('\r');
    put(c);
}

} // namespace

int dos_printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    console.printed = 0;
    for (const char* f = format; *f; ++f) {
        if (f[0] == '%' && f[1] == 's') {
            for (const char* s = va_arg(args, const char*); *s; ++s) put_text(*s);
            ++f;
        } else if (f[0] == '%' && f[1] == '%') {
            put('%');
            ++f;
        } else {
            put_text(*f);
        }
    }
    va_end(args);
    flush();
    return console.printed;
}
