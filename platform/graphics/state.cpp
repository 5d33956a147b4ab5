// Start and end of graphics, the error code and the drawing attributes.
#include "platform/graphics/state.h"
#include "platform/backend.h"
#include "platform/vga.h"

namespace gfx {
GraphicsState graphics;
}
using gfx::graphics;

void graphics_reset() {
    graphics = gfx::GraphicsState{};
}

void initgraph(int* graphdriver, int* graphmode, const char* /*pathtodriver*/) {
    // Only the VGA driver is linked in; DETECT finds it, since the machine has no other.
    if (graphdriver && *graphdriver != DETECT && *graphdriver != VGA) {
        graphics.error = grInvalidDriver;
        *graphdriver = grInvalidDriver;
        return;
    }
    if (!backend::open_display()) {
        graphics.error = grNotDetected;
        if (graphdriver) *graphdriver = grNotDetected;
        return;
    }
    if (graphdriver) *graphdriver = VGA;
    if (graphmode) *graphmode = VGAHI;
    graphics_reset(); // a fresh start: default colours, styles and position, no error
    graphics.open = true;
    // The mode set clears display memory (not the controller's registers).
    vga::clear_memory();
}

int graphresult() {
    const int error = graphics.error;
    graphics.error = grOk;
    return error;
}

void closegraph() {
    if (!graphics.open) return;
    backend::close_display();
    graphics.open = false;
}

void setcolor(int color) {
    graphics.color = color & 15;
}
int getcolor() {
    return graphics.color;
}
void getfillsettings(fillsettingstype* fillinfo) {
    *fillinfo = {graphics.fill_pattern, graphics.fill_color};
}
void gettextsettings(textsettingstype* texttypeinfo) {
    *texttypeinfo = {graphics.font, graphics.direction, graphics.charsize, graphics.horiz,
                     graphics.vert};
}
// The palette is never changed, so the background stays colour 0.
void setbkcolor(int color) {
    graphics.bkcolor = color & 15;
}

void setlinestyle(int /*linestyle*/, unsigned /*upattern*/, int thickness) {
    graphics.thickness = thickness == THICK_WIDTH ? THICK_WIDTH : NORM_WIDTH;
}

void setfillstyle(int pattern, int color) {
    graphics.fill_pattern = pattern;
    graphics.fill_color = color & 15;
}
