#include "takorin/screen/failure.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "takorin/screen/panels.h"

#include <cstdio>
#include <cstring>

const char press_key_to_exit[] = "Press any key to Exit ...Thanks";

namespace {
constexpr int16_t left = 60, top = 170, width = 520, height = 140;
constexpr size_t cause_room = 56; // characters of the 8 x 8 font inside the window

// A long cause (a deep directory) keeps its end, where the names are.
const char* fitted(const char* cause) {
    static char text[cause_room + 1];
    const size_t n = std::strlen(cause);
    if (n <= cause_room) return cause;
    std::snprintf(text, sizeof text, "...%s", cause + n - (cause_room - 3));
    return text;
}
} // namespace

void failure_window(const char* message, const char* cause, const char* prompt) {
    pc_printf("%s\n", message);
    if (cause && *cause) pc_printf("%s\n", cause);
    winbox(left, top, width, height);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
    setcolor(RED);
    outtextxy(left + 30, top + 22, message);
    if (cause && *cause) {
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
        setcolor(BLACK);
        outtextxy(left + 30, top + 66, fitted(cause));
    }
    if (prompt) {
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
        setcolor(BLUE);
        outtextxy(left + 30, top + 88, prompt);
    }
}

void fail_and_exit(const char* message, const char* cause) {
    failure_window(message, cause, press_key_to_exit);
    if (getch() == 0) getch();
    closegraph();
    pc_exit(1);
}

void loader_cause(const char* cause) {
    if (!cause || !*cause) return;
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
    outtextxy(30, 240, cause);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
}
