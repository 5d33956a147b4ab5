// The screen texts of park, in code page 437.
#pragma once

// The banner, rows 0-4 of the screen: each line 79 characters and a newline, so that
// the cursor never wraps; the gap brings the cursor down to row 10 for the boxes.
extern const char banner_top[];
extern const char banner_title[];
extern const char banner_blank[];
extern const char banner_credit[];
extern const char banner_bottom[];
extern const char banner_gap[];

// The rows of the 9-column boxes at columns 34-42, each with its 34 leading spaces.
extern const char box_top[];
extern const char box_blocks[];
extern const char box_blank[];
extern const char box_running[];
extern const char box_off[];
extern const char box_bottom[];      // the running box's last row: no newline
extern const char box_bottom_bell[]; // the off box's last row, ringing the bell

extern const char error_text[];

// The one print of the banner with the running box, and the one print of the off box.
extern const char format13[];
extern const char format7[];
