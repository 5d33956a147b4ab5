/*
 * Holds the screen rows as separate strings of code page 437 bytes, which banner() and
 * off_display() each hand to a single formatted print. Rows that occur more than once, such as the
 * block row, are stored once and passed repeatedly. The running and off boxes both have seven
 * rows, so the second exactly covers the first.
 */
#include "park/texts.h"

// 0xC9 0xCD 0xBB 0xBA 0xC8 0xBC: the double-line frame; 0xDB: the full block.
const char banner_top[] =
    "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB\n";
const char banner_title[] =
    "\xBA                IBM PC/XT/AT FIXED DISK HEAD PARKING UTILITY                 \xBA\n";
const char banner_blank[] =
    "\xBA                                                                             \xBA\n";
const char banner_credit[] =
    "\xBA    Written anew in C++ for the takorin diskette - park, then switch off     \xBA\n";
const char banner_bottom[] =
    "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC\n";
// After five banner rows the cursor is on row 5; five newlines bring it to row 10, the row
// off_display() sets for its box.
const char banner_gap[] = "\n\n\n\n\n";

const char box_top[] = "                                  "
                       "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB\n";
const char box_blocks[] = "                                  "
                          "\xBA\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xBA\n";
const char box_blank[] = "                                  "
                         "\xBA       \xBA\n";
// The hex escape ends at R, which is no hex digit; a label starting with 0-9 or A-F would be
// absorbed into it.
const char box_running[] = "                                  "
                           "\xBARUNNING\xBA\n";
const char box_off[] = "                                  "
                       "\xBA  OFF  \xBA\n";
const char box_bottom[] = "                                  "
                          "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC";
const char box_bottom_bell[] = "                                  "
                               "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC\a";

const char error_text[] = "\n<<< ERROR >>>  No fixed disks present. Program aborted...\n";

// Five banner rows, the gap and seven box rows: a %s without its argument is undefined behaviour.
const char format13[] = "%s%s%s%s%s%s%s%s%s%s%s%s%s";
const char format7[] = "%s%s%s%s%s%s%s";
