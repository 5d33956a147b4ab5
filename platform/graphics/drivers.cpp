// The driver and the stroked fonts "linked into the program": the tables themselves are
// built in, so these only identify what is being registered.
#include "platform/graphics.h"

const unsigned char EGAVGA_driver_far[] = "pc_graphics:EGAVGA driver";
const unsigned char triplex_font_far[] = "pc_graphics:Triplex font";
const unsigned char small_font_far[] = "pc_graphics:Small font";

int registerfarbgidriver(const void* driver) {
    if (driver == EGAVGA_driver_far) return VGA;
    return grInvalidDriver;
}

int registerfarbgifont(const void* font) {
    if (font == triplex_font_far) return TRIPLEX_FONT;
    if (font == small_font_far) return SMALL_FONT;
    return grInvalidDriver;
}
