// window-keyecho: the window backend under a test. Shows a pattern of known colours and
// prints every BIOS keystroke as four hex digits (scan code, character) until Esc.
// F6 makes it sleep for SLEEP_MS, so that keys typed meanwhile pile up in the buffer;
// a red square drawn before that sleep must be seen during it. F9 sounds 1000 Hz for 300 ms,
// then rings the bell. F7 prints the time of day as ctime gives it. It waits for keys as the
// practice loop does, polling kbhit, until F8 switches it to waiting inside the BIOS call.
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/program.h"
#include "platform/vga_memory.h"

namespace {

constexpr unsigned SLEEP_MS = 3000;

// Sixteen bars of the sixteen colours over the top half; rows alternately white and black
// below, so that the scale of every single row can be seen.
void draw_pattern() {
    for (int y = 0; y < vga::HEIGHT; ++y)
        for (int x = 0; x < vga::WIDTH; ++x) {
            const int bar = x / (vga::WIDTH / 16);
            vga::set_pixel(x, y, static_cast<uint8_t>(y < vga::HEIGHT / 2 ? bar : y % 2 ? 0 : 15));
        }
}

void on_close() {
    pc_puts("closed");
}

} // namespace

int takorin_main() {
    if (!backend::open_display()) {
        pc_puts("graphic not avaiable on this computer");
        return 0;
    }
    set_close_handler(on_close);
    draw_pattern();
    bool polling = true;
    for (;;) {
        if (polling)
            while (!kbhit()) {}
        REGS r{};
        r.h.ah = 0;
        int86(0x16, &r, &r);
        pc_printf("%04X\n", r.x.ax);
        if (r.x.ax == 0x011B) break;
        if (r.x.ax == 0x4200) polling = false;
        if (r.x.ax == 0x4000) {
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x) vga::set_pixel(x, y, 12);
            delay(SLEEP_MS);
            pc_puts("slept");
        }
        if (r.x.ax == 0x4100) {
            const pc_time_t now = pc_time(nullptr);
            pc_printf("%s", pc_ctime(&now));
        }
        if (r.x.ax == 0x4300) {
            sound(1000);
            delay(300);
            nosound();
            delay(200);
            putch(7);
            delay(300);
            pc_puts("sounded");
        }
    }
    backend::close_display();
    return 3; // the status must reach the shell
}
