#include "takorin/screen/failure.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/heap.h"
#include "takorin/screen/panels.h"

#include <cstring>
#include <string>

namespace takorin {

const char press_key_to_exit[] = "Press any key to Exit ...Thanks";
const char not_enough_memory[] = "Not enough memory";

namespace {
constexpr int16_t left = 60, top = 170, width = 520, height = 140;
constexpr int cause_width = 56 * 8; // 56 characters of the 8 x 8 font inside the window
constexpr int loader_width = 600;   // from x 30 to near the screen's right edge

// The cause as the screen's fonts can draw it: printable ASCII, and one ? for any other
// character (a Thai letter in a folder's name, a byte that is no UTF-8 at all).
std::string drawable(const char* cause) {
    std::string text;
    for (const auto* p = reinterpret_cast<const unsigned char*>(cause); *p;) {
        if (*p >= 0x20 && *p < 0x7F) {
            text += static_cast<char>(*p++);
            continue;
        }
        text += '?';
        const int tail = *p >= 0xF0 ? 3 : *p >= 0xE0 ? 2 : *p >= 0xC0 ? 1 : 0;
        ++p;
        for (int k = 0; k < tail && (*p & 0xC0) == 0x80; ++k) ++p;
    }
    return text;
}

// TEXT in N characters: the words before a path stay whole, and the path gives up its
// middle, keeping its start and more of its end, where the names are. Without a path (or
// with words too long for one) the end goes.
std::string shortened(const std::string& text, size_t n) {
    if (text.size() <= n) return text;
    if (n <= 3) return text.substr(0, n);
    const size_t path = text.find('/');
    if (path == std::string::npos || path + 3 + 8 > n) return text.substr(0, n - 3) + "...";
    const size_t keep = n - 3 - path;
    const size_t head = keep / 3;
    return text.substr(0, path + head) + "..." + text.substr(text.size() - (keep - head));
}

// The longest shortening of CAUSE that is at most PIXELS wide in the current text style.
std::string fitted(const char* cause, int pixels) {
    const std::string text = drawable(cause);
    if (textwidth(text.c_str()) <= pixels) return text;
    size_t low = 0, high = text.size(); // fits at low, not at high
    while (high - low > 1) {
        const size_t mid = (low + high) / 2;
        if (textwidth(shortened(text, mid).c_str()) <= pixels)
            low = mid;
        else
            high = mid;
    }
    return shortened(text, low);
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
        outtextxy(left + 30, top + 66, fitted(cause, cause_width).c_str());
    }
    if (prompt) {
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
        setcolor(BLUE);
        outtextxy(left + 30, top + 88, prompt);
    }
}

void passing_notice(const char* message, const char* cause) {
    constexpr int x1 = 50, y1 = 160, x2 = 590, y2 = 320; // the window and its rivets
    void* under = farmalloc(imagesize(x1, y1, x2, y2));
    if (!under) return; // nothing to put back with: say nothing rather than leave a window
    getimage(x1, y1, x2, y2, under);
    // The screen goes on being drawn after the message as if it had not been there.
    const int colour = getcolor();
    fillsettingstype fill;
    getfillsettings(&fill);
    textsettingstype text;
    gettextsettings(&text);
    failure_window(message, cause, nullptr);
    delay(2500);
    putimage(x1, y1, under, COPY_PUT);
    farfree(under);
    setcolor(colour);
    setfillstyle(fill.pattern, fill.color);
    settextstyle(text.font, text.direction, text.charsize);
    settextjustify(text.horiz, text.vert);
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
    outtextxy(30, 240, fitted(cause, loader_width).c_str());
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
}

} // namespace takorin
