// Draws every graphics operation and text style on one screen of the simulated PC and
// writes it as a PNG:  takorin-testpicture OUTPUT.png
#include "platform/graphics.h"
#include "platform/sim/sim.h"

#include <cstdio>
#include <initializer_list>
#include <vector>

namespace {

void text(int font, int dir, int size, int x, int y, const char* s, int color) {
    settextstyle(font, dir, size);
    setcolor(color);
    outtextxy(x, y, s);
}

struct Point {
    int x, y;
};

// Lines joining the points one after another, as the screens draw their graphs.
void polyline(std::initializer_list<Point> points) {
    for (const Point* p = points.begin(); p + 1 < points.end(); ++p)
        line(p->x, p->y, p[1].x, p[1].y);
}

void cross(int x, int y) {
    setcolor(LIGHTRED);
    line(x - 4, y, x + 4, y);
    line(x, y - 4, x, y + 4);
}

// A text in the small font justified as given about a cross at its reference point.
void justified(int horizontal, int vertical, int x, int y, const char* s) {
    settextjustify(horizontal, vertical);
    cross(x, y);
    text(SMALL_FONT, HORIZ_DIR, 4, x, y, s, WHITE);
}

// Sizes 1 to 5 of a stroked font one under another from y = 32, the size put into the
// format; the cell box behind each text shows its metrics.
void size_ladder(int font, int x, const char* format, int color) {
    int y = 32;
    for (int size = 1; size <= 5; ++size) {
        char s[40];
        std::snprintf(s, sizeof s, format, size);
        settextstyle(font, HORIZ_DIR, size);
        setcolor(DARKGRAY);
        rectangle(x, y, x + textwidth(s) - 1, y + textheight(s) - 1);
        text(font, HORIZ_DIR, size, x, y, s, color);
        y += textheight(s) + 2;
    }
}

void texts() {
    text(DEFAULT_FONT, HORIZ_DIR, 1, 4, 2, "Default 8x8: The quick brown fox 0123456789 !?#",
         WHITE);
    text(DEFAULT_FONT, HORIZ_DIR, 2, 4, 12, "Size 2: AaGgJj 0189", YELLOW);
    size_ladder(TRIPLEX_FONT, 4, "Triplex %d AaGgJj 09", LIGHTCYAN);
    size_ladder(SMALL_FONT, 330, "Small %d AaGgJj 0123 (x)", LIGHTGREEN);
    // Reading upward.
    text(DEFAULT_FONT, VERT_DIR, 1, 600, 4, "Vertical 8x8", WHITE);
    text(SMALL_FONT, VERT_DIR, 4, 612, 4, "Small 4 upward 123", LIGHTGREEN);
    text(TRIPLEX_FONT, VERT_DIR, 2, 622, 4, "Triplex 2", LIGHTCYAN);
    // The four justifications, each about a cross at its reference point.
    justified(LEFT_TEXT, TOP_TEXT, 480, 130, "left/top");
    justified(RIGHT_TEXT, TOP_TEXT, 480, 150, "right/top");
    justified(CENTER_TEXT, TOP_TEXT, 480, 170, "centre/top");
    justified(LEFT_TEXT, BOTTOM_TEXT, 480, 200, "left/bottom");
    cross(560, 200);
    text(SMALL_FONT, VERT_DIR, 4, 560, 200, "vert l/b", YELLOW);
    settextjustify(LEFT_TEXT, TOP_TEXT);
}

// The screens' own texts in their boxes.
void screen_texts() {
    setcolor(WHITE);
    rectangle(67, 218, 97, 233);
    text(SMALL_FONT, HORIZ_DIR, 5, 71, 220, "ENG", YELLOW);
    setcolor(DARKGRAY);
    rectangle(199, 214, 306, 247);
    settextjustify(RIGHT_TEXT, TOP_TEXT);
    text(TRIPLEX_FONT, HORIZ_DIR, 4, 306, 215, "12345", YELLOW);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    setcolor(DARKGRAY);
    rectangle(305, 221, 404, 235);
    text(SMALL_FONT, HORIZ_DIR, 4, 318, 223, "01tr_eng.txt", YELLOW);
    setcolor(DARKGRAY);
    rectangle(243, 248, 388, 276);
    text(TRIPLEX_FONT, HORIZ_DIR, 3, 248, 248, "25trthai.txt", WHITE);
    text(TRIPLEX_FONT, HORIZ_DIR, 3, 230, 191, "SELECT LESSON", LIGHTCYAN);
    text(TRIPLEX_FONT, HORIZ_DIR, 3, 229, 190, "SELECT LESSON", LIGHTBLUE);
    text(SMALL_FONT, HORIZ_DIR, 4, 420, 218, " Num   Caps  Scroll", LIGHTGREEN);
}

void shapes() {
    setcolor(WHITE);
    line(10, 300, 110, 300);
    line(10, 305, 110, 345);
    line(10, 310, 30, 360);
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    setcolor(LIGHTRED);
    polyline({{30, 433}, {38, 450}, {53, 427}, {80, 435}});
    setcolor(YELLOW);
    polyline({{32, 450}, {39, 418}, {48, 440}, {81, 416}});
    rectangle(130, 300, 180, 340);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(LIGHTGREEN);
    rectangle(135, 305, 175, 335);
    polyline({{28, 411}, {28, 455}, {80, 455}});

    setcolor(WHITE);
    circle(230, 320, 20);
    circle(230, 320, 1);
    ellipse(300, 320, 0, 360, 40, 15);
    // The four arcs the screens use, each in its own colour about one centre.
    setcolor(LIGHTGREEN);
    arc(380, 320, 0, 180, 20);
    setcolor(LIGHTRED);
    arc(380, 320, 180, 0, 16);
    setcolor(YELLOW);
    arc(430, 320, 269, 90, 20);
    setcolor(LIGHTCYAN);
    arc(430, 320, 90, 269, 16);

    // Fills: solid up to a border, over other colours, and an empty fill.
    setcolor(MAGENTA);
    polyline({{130, 360}, {200, 360}, {165, 410}, {130, 360}});
    setcolor(LIGHTGRAY);
    line(150, 370, 180, 370);
    setfillstyle(SOLID_FILL, MAGENTA);
    floodfill(165, 380, MAGENTA);
    setcolor(DARKGRAY);
    rectangle(220, 360, 280, 410);
    setfillstyle(SOLID_FILL, CYAN);
    floodfill(250, 385, DARKGRAY);
    setcolor(DARKGRAY);
    line(220, 360, 280, 410);
    setfillstyle(EMPTY_FILL, LIGHTGRAY);
    floodfill(225, 400, DARKGRAY);
    // A smiling face as the screens draw it.
    setcolor(YELLOW);
    circle(320, 385, 12);
    setfillstyle(SOLID_FILL, YELLOW);
    floodfill(320, 385, YELLOW);
    setcolor(DARKGRAY);
    circle(316, 381, 1);
    circle(324, 381, 1);
    arc(320, 385, 180, 0, 6);

    for (int c = 0; c < 16; ++c) {
        setfillstyle(SOLID_FILL, c);
        setcolor(WHITE);
        rectangle(360 + c * 16, 360, 373 + c * 16, 373);
        floodfill(366 + c * 16, 366, WHITE);
    }
    for (int i = 0; i < 20; ++i) putpixel(360 + 3 * i, 380, i % 15 + 1);

    // An image copied to an unaligned place.
    std::vector<unsigned char> image(imagesize(355, 295, 455, 345));
    getimage(355, 295, 455, 345, image.data());
    putimage(483, 395, image.data(), COPY_PUT);
    setcolor(DARKGRAY);
    rectangle(482, 394, 584, 446);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: takorin-testpicture OUTPUT.png\n");
        return 2;
    }
    sim::reset();
    sim::machine.echo_stdout = false;
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    if (graphresult() != grOk) {
        std::fprintf(stderr, "takorin-testpicture: graphics did not start\n");
        return 1;
    }
    texts();
    screen_texts();
    shapes();
    if (!sim::write_png(argv[1], sim::capture_screen())) {
        std::fprintf(stderr, "takorin-testpicture: cannot write %s\n", argv[1]);
        return 1;
    }
    closegraph();
    return 0;
}
