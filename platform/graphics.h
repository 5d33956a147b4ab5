// The graphics library of our PC: drawing, flood fill, stroked and bitmap text and image
// save/restore on the 640 x 480, 16-colour surface that the raster primitives share.
#pragma once
#include <cstdint>

enum graphics_drivers { DETECT = 0, VGA = 9 };
enum graphics_modes { VGAHI = 2 };
enum graphics_errors { grOk = 0, grNoInitGraph = -1, grNotDetected = -2, grInvalidDriver = -4 };
enum COLORS {
    BLACK,
    BLUE,
    GREEN,
    CYAN,
    RED,
    MAGENTA,
    BROWN,
    LIGHTGRAY,
    DARKGRAY,
    LIGHTBLUE,
    LIGHTGREEN,
    LIGHTCYAN,
    LIGHTRED,
    LIGHTMAGENTA,
    YELLOW,
    WHITE
};
enum line_styles { SOLID_LINE = 0 };
enum line_widths { NORM_WIDTH = 1, THICK_WIDTH = 3 };
enum fill_patterns { EMPTY_FILL = 0, SOLID_FILL = 1 };
enum font_names { DEFAULT_FONT = 0, TRIPLEX_FONT = 1, SMALL_FONT = 2 };
enum directions { HORIZ_DIR = 0, VERT_DIR = 1 };
enum text_just { LEFT_TEXT = 0, CENTER_TEXT = 1, RIGHT_TEXT = 2, BOTTOM_TEXT = 0, TOP_TEXT = 2 };
enum putimage_ops { COPY_PUT = 0 };

// The driver and the stroked fonts linked into the program, for the register calls.
extern const unsigned char EGAVGA_driver_far[];
extern const unsigned char triplex_font_far[];
extern const unsigned char small_font_far[];
int registerfarbgidriver(const void* driver);
int registerfarbgifont(const void* font);

void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver);
int graphresult();
void closegraph();

void setcolor(int color);
int getcolor();
void setbkcolor(int color);
void setlinestyle(int linestyle, unsigned upattern, int thickness);
void setfillstyle(int pattern, int color);
struct fillsettingstype {
    int pattern, color;
};
void getfillsettings(fillsettingstype* fillinfo);

void putpixel(int x, int y, int color);
unsigned getpixel(int x, int y);
void line(int x1, int y1, int x2, int y2);
void rectangle(int left, int top, int right, int bottom);
void circle(int x, int y, int radius);
void arc(int x, int y, int stangle, int endangle, int radius);
void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius);
void floodfill(int x, int y, int border);

void settextstyle(int font, int direction, int charsize);
void settextjustify(int horiz, int vert);
struct textsettingstype {
    int font, direction, charsize, horiz, vert;
};
void gettextsettings(textsettingstype* texttypeinfo);
void outtextxy(int x, int y, const char* textstring);
void outtext(const char* textstring);
int textwidth(const char* textstring);
int textheight(const char* textstring);

// Images: a 4-byte header (width - 1, height - 1 as 16-bit words) then the pixels.
unsigned imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void* bitmap);
void putimage(int left, int top, const void* bitmap, int op);

// Fresh library state for tests (graphics closed, defaults restored).
void graphics_reset();
