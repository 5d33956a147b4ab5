// The lesson selection screen.
#include "takorin/catalogue/selection.h"

#include "platform/console.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/heap.h"
#include "takorin/catalogue/catalogue.h"
#include "takorin/keys.h"
#include "takorin/screen/box256.h"
#include "takorin/screen/panels.h"
#include "takorin/screen/raster.h"
#include "takorin/screen/title.h"
#include "takorin/thai/lesson.h"
#include "takorin/thai/line.h"

namespace takorin {

namespace {

constexpr int16_t farx = 105;   // cell width
constexpr int16_t farb = 24;    // cell height
constexpr int16_t rec_row = 10; // cells per column
constexpr int16_t lastscr = 40; // cells per page
constexpr int16_t preview_size = 20;

// The empty name panel above the grid.
void name_panel() {
    box256(240, 105, 395, 140, 3, 7);
    boxoff(239, 106, 155, 35);
}

void highlight(int16_t x1, int16_t y1, int color) {
    setcolor(color);
    rectangle(x1, y1, x1 + farx, y1 + farb);
}

// The page, its first cell and the highlighted cell.
struct Grid {
    // Lesson in the top left cell. Scrolling moves it by one lesson, not a page, and keeps it
    // between 0 and lastfile - lastscr, which is 10.
    int16_t first = 0;
    int16_t row = 0; // column of the highlight, 0-3
    int16_t x = 0;   // line of the highlight within its column, 0-9
    // Top left pixel of the highlight. column and line_ change it together with row and x, so the
    // frame and the chosen lesson stay in step.
    int16_t x1 = 95, y1 = 141;

    // First 5, row 2 and x 3 give lesson 28. The largest value is 10 + 30 + 9 = 49, the last index
    // of the table.
    int16_t lesson() const { return static_cast<int16_t>(first + row * rec_row + x); }

    void scroll_back() {
        if (first == 0) return;
        --first;
        dispfile(first, 95, farb, farx, lastfile);
    }
    void scroll_forward() {
        if (first + lastscr >= lastfile) return;
        ++first;
        dispfile(first, 95, farb, farx, lastfile);
    }
    void column(int step) {
        row = static_cast<int16_t>(row + step);
        x1 = static_cast<int16_t>(x1 + step * (farx + 8));
    }
    void line_(int step) {
        x = static_cast<int16_t>(x + step);
        y1 = static_cast<int16_t>(y1 + step * farb);
    }

    // From the top of a column the highlight goes to the bottom of the column on its left. In the
    // top left cell it stays put and the names scroll under it.
    void up() {
        if (x > 0) {
            line_(-1);
        } else if (row > 0) {
            column(-1);
            line_(rec_row - 1);
        } else {
            scroll_back();
        }
    }
    void down() {
        if (x < rec_row - 1) {
            line_(1);
        } else if (row < 3) {
            column(1);
            line_(1 - rec_row);
        } else {
            scroll_forward();
        }
    }
    // In the leftmost column Left steps up a line instead, and scrolls only from the top left
    // cell; right mirrors this towards the bottom right.
    void left() {
        if (row > 0)
            column(-1);
        else if (x > 0)
            line_(-1);
        else
            scroll_back();
    }
    void right() {
        if (row < 3)
            column(1);
        else if (x < rec_row - 1)
            line_(1);
        else
            scroll_forward();
    }
    void home() {
        *this = Grid{};
        // From lesson 0 the page ends after 40 cells anyway, so lastscr serves as the limit here.
        dispfile(0, 95, farb, farx, lastscr);
    }
};

} // namespace

int16_t mainopen() {
    shadowed_title(229, 20, 3, "SELECT LESSON", LIGHTBLUE);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);

    boxoff(106, 436, 423, 35);
    name_panel();
    setcolor(WHITE);
    line(103, 385, 535, 385);
    line(103, 384, 535, 384);
    line(90, 360, 90, 383);
    line(89, 360, 89, 383);
    boxoff(90, 134, 456, 231);

    Grid grid;
    dispfile(0, grid.x1, farb, farx, lastscr);
    highlight(grid.x1, grid.y1, WHITE);
    readproc(0);

    for (;;) {
        // Five seconds without a key count as Down.
        const pc_time_t begin = pc_time(nullptr);
        // The start time is taken anew on each pass, so a key restarts the wait. Left alone, the
        // highlight walks through the lessons, previewing each, and stays on the last one.
        bool skip = false;
        while (!kbhit()) {
            const pc_time_t now = pc_time(nullptr);
            if (static_cast<uint16_t>(now - begin) == 5) {
                skip = true;
                break;
            }
        }
        const int key = skip ? scan::down : modal_key();
        // The lesson is checked before openfile is called, so a failed choice leaves the current
        // lesson alone.
        if (key == ascii::enter && !lesson_problem(catalogue.filepatt[grid.lesson()])) {
            const int16_t n = grid.lesson();
            openfile(catalogue.filepatt[n]);
            setnowfile(n);
            return 1;
        }
        if (key == ascii::esc) return ascii::esc; // left without a choice
        // Enter on a lesson that cannot be read stays here, its message in the preview.

        highlight(grid.x1, grid.y1, BLACK);
        // The old frame has been painted out by now, because a move overwrites the only record of
        // where it was.
        switch (key) {
        case scan::home: grid.home(); break;
        case scan::up: grid.up(); break;
        case scan::down: grid.down(); break;
        case scan::left: grid.left(); break;
        case scan::right: grid.right(); break;
        default: break;
        }
        readproc(grid.lesson());
        // The frame has to follow the switch, since a scroll or Home clears the whole grid area
        // through dispfile.
        highlight(grid.x1, grid.y1, WHITE);
    }
}

int16_t dispfile(int16_t begin, int16_t x1, int16_t farb_, int16_t farx_, int16_t last) {
    boxfill(91, 134, 545, 383, BLACK);
    // The fill starts at y 134 and cuts into the name panel, which reaches down to 140, so the
    // panel is drawn again.
    name_panel();
    setcolor(WHITE);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    for (int k = 0; k < lastscr && begin + k < last; ++k)
        outtextxy(x1 + 6 + (farx_ + 8) * (k / rec_row), 150 + farb_ * (k % rec_row),
                  catalogue.filepatt[begin + k]);
    return 0;
}

int16_t readproc(int16_t number) {
    // One byte beyond the preview is for the closing NUL.
    auto* text = static_cast<uint8_t*>(farmalloc(preview_size + 1));
    if (!text) {
        outtext("can't allocate memory text");
        modal_key();
        pc_exit(1);
    }
    // Covers the previous preview. If the file passes lesson_problem but does not open, the box
    // stays empty.
    box256(200, 440, 450, 470, 3, 7);
    if (const char* problem = lesson_problem(catalogue.filepatt[number])) {
        // A lesson that cannot be read says so where its text would be, and the learner
        // stays on this screen.
        setcolor(RED);
        settextstyle(SMALL_FONT, HORIZ_DIR, 4);
        outtextxy(205, 440, "can't openfile patt  proc readproc");
        outtextxy(205, 454, problem);
    } else if (DOSFILE* f = dos_fopen(catalogue.filepatt[number], "rb")) {
        // A short lesson shows only its own bytes.
        int n = 0;
        for (; n < preview_size; ++n) {
            const int c = dos_fgetc(f);
            // A negative value marks the end of the data; n then is the number of bytes read and
            // the place of the NUL.
            if (c < 0) break;
            text[n] = static_cast<uint8_t>(c);
        }
        text[n] = 0;
        dos_fclose(f);
        rin_small(text, 210, 450, LIGHTRED);
    }
    farfree(text);

    // The name is shown for an unreadable lesson too, so the learner sees which one the message is
    // about.
    name_panel();
    boxfill(243, 108, 389, 137, DARKGRAY);
    boxon(243, 108, 145, 28);
    setcolor(WHITE);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    outtextxy(248, 108, catalogue.filepatt[number]);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1);
    return 0;
}

} // namespace takorin
