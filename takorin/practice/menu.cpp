// The command menu, the restart of practice, and the two ways back into practice from a
// full-screen dialog.
#include "takorin/practice/menu.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "takorin/analyzer/rome.h"
#include "takorin/analyzer/trgraph.h"
#include "takorin/catalogue/catalogue.h"
#include "takorin/catalogue/selection.h"
#include "takorin/drill/weak_drill.h"
#include "takorin/keys.h"
#include "takorin/practice/exit_sequence.h"
#include "takorin/practice/lines.h"
#include "takorin/practice/scoreboard.h"
#include "takorin/practice/signs.h"
#include "takorin/practice/timer.h"
#include "takorin/practice/tr3.h"
#include "takorin/record/journal.h"
#include "takorin/screen/box256.h"
#include "takorin/screen/effects.h"
#include "takorin/screen/failure.h"
#include "takorin/screen/keycaps.h"
#include "takorin/screen/ornaments.h"
#include "takorin/screen/panels.h"
#include "takorin/screen/raster.h"
#include "takorin/screen/screen_save.h"
#include "takorin/screen/title.h"
#include "takorin/settings/about.h"
#include "takorin/settings/setup_screen.h"
#include "takorin/thai/lesson.h"
#include "takorin/thai/line.h"

namespace takorin {

namespace {

// MenuItem counts from 1, so its last value is also the number of items, six, and item_text[i]
// belongs to item i + 1. A new item has to go before menu_exit in the enum and get its text at the
// same place here.
constexpr int item_count = menu_exit;
const char* const item_text[item_count] = {"F4 Select Lesson",   "F5 Key-press Analyze",
                                           "F6 About TAKORIN",   "F7 Setting Takorin",
                                           "F8 Restart Takorin", "  Exit  to  DOS"};

// Back to practice where it stood.
int16_t close_menu(const Pen& before) {
    restorescrg();
    // Undoes what the menu's screens did to the shared pen, except for char_x, which return_en
    // leaves as it finds it.
    return_en(before);
    return 0;
}

// trmenu has saved the screen once, so a branch that goes on with practice must put it back once:
// close_menu does so for the plain dialogs, while tropen, trsetted and the restart branch see to
// it themselves. The result is 0 except after a confirmed exit.
int16_t carry_out(MenuItem item, const Pen& before) {
    switch (item) {
    case menu_select_lesson:
        // The restart inside tropen has set the pen for the new lesson, so the old pen must not
        // come back over it. Without a choice tropen has already restored the screen, and the pen
        // alone is left to do.
        if (tropen() == 1) return 0; // the new lesson's practice stands
        return_en(before);
        return 0;
    case menu_analyzer:
        trgraph0(static_cast<int16_t>(score.kcount1));
        trgraph1(timer.timesec, lesson.file_name, static_cast<int16_t>(score.kcount));
        return close_menu(before);
    case menu_about: abouttr(170, 140, 470, 380); return close_menu(before);
    case menu_settings:
        if (trset1(static_cast<int16_t>(lesson.now_file)) == 1) {
            trsetted();
            return 0;
        }
        scr2(0);
        return close_menu(before);
    case menu_restart:
        restorescrg();
        restart_practice();
        return 0;
    case menu_exit: break;
    }
    if (quitdos() == 1) {
        // The saved screen stays unused here: on menu_exit command_menu goes on to exitdos1, which
        // wipes the screen black.
        return_en(before);
        return menu_exit;
    }
    return close_menu(before);
}

// A practice from the top of the lesson in the pattern buffer.
void begin_practice() {
    // The reset has to precede rin_pattern0, which reads the model line from Cur_pointer1 and
    // takes the keyboard language from the lesson's first byte when Cur_pointer is 0.
    trreset();
    return_time();
    Init_score();
    Init_scr();
    rin_pattern0(1, model_x, model_y, following_y, 10, 2);
    set_time1();
    record_begin();
}

} // namespace

void restart_practice() {
    record_end(practice_counts()); // the practice that ends goes into the learner's record
    // The drill is never the stored lesson: the restart after it gives that lesson back.
    if (drill_in_practice()) sele_file(static_cast<int16_t>(lesson.now_file));
    begin_practice();
}

// The steps are chained, so a failed one skips those after it, and the pattern buffer changes in
// the last of them. The end calls begin_practice and not restart_practice, which would find the
// drill in the buffer and load the stored lesson over it.
void practise_drill(const uint8_t* chars, int count) {
    // The drill's store only now, with the progress screen and its screen save given back.
    const bool open = drill_open();
    const bool made = open && make_drill(chars, count);
    const bool loaded = made && load_drill();
    drill_close();
    // The notice speaks of memory, so it appears when the store could not be had or the finished
    // drill could not be loaded. When the store was open but no line could be made, practice goes
    // on without a word.
    if (!loaded) {
        // The lesson's practice goes on.
        if (!open || made)
            passing_notice(not_enough_memory, "The drill of the weak keys cannot be made.");
        return;
    }
    record_end(practice_counts());
    begin_practice();
}

// k and y move together, y = 140 + 30 * (k - 1), so item 1 stands at 140 and item 6 at 290.
// Changing one without the other would make Enter choose an item the arrow does not point at.
int16_t trmenu() {
    const Pen before = save_en();
    int k = menu_select_lesson;
    int16_t y = 140;
    int c = 0;
    int face_phase = 0;
    savescrg();
    dispmenuf10();
    if (sounds.sstat == 0) sound0();
    for (;;) {
        // c counts passes of about a millisecond from 0 to 950. The arrow changes shape at 0, 300
        // and 600, and the two faces change once a round, at 300. A key does not reset c, so after
        // a move the arrow appears in its new row at the next of these counts.
        while (!kbhit()) {
            const auto arrow_y = static_cast<int16_t>(y + 27);
            if (c == 0) arrow1(225, arrow_y, 1);
            if (c == 300) {
                const int16_t p = face_phase == 0 ? 1 : 2;
                face1(258, 355, p);
                face1(385, 355, p);
                face_phase ^= 1;
                arrow1(225, arrow_y, 2);
            }
            if (c == 600) arrow1(225, arrow_y, 3);
            delay(1);
            if (++c > 950) c = 0;
        }
        const int key = modal_key();
        // The scan codes of F4 to F8 are consecutive, as are the first five items: F6 is 0x40, two
        // past F4, and gives item 3, menu_about.
        if (key >= scan::f4 && key <= scan::f8)
            return carry_out(static_cast<MenuItem>(menu_select_lesson + (key - scan::f4)), before);
        if (key == ascii::enter) return carry_out(static_cast<MenuItem>(k), before);
        if (key == ascii::esc) return close_menu(before);
        if (key == scan::up || key == scan::down) {
            // The arrow is wiped from its old row while y still names that row.
            boxfill(225, static_cast<int16_t>(y + 27), 250, static_cast<int16_t>(y + 39),
                    LIGHTGRAY);
            if (key == scan::up) {
                if (y > 140) {
                    y = static_cast<int16_t>(y - 30);
                    --k;
                } else {
                    y = 290;
                    k = item_count;
                }
            } else {
                if (y < 290) {
                    y = static_cast<int16_t>(y + 30);
                    ++k;
                } else {
                    y = 140;
                    k = menu_select_lesson;
                }
            }
        }
    }
}

int16_t dispmenuf10() {
    winbox(170, 140, 300, 240);
    shadowed_title(278, 338, 4, "MENU", LIGHTBLUE);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    for (int i = 0; i < item_count; ++i) frameoff(220, static_cast<int16_t>(160 + 30 * i));
    setcolor(BLACK);
    // The same text is drawn in black two pixels right and down of the yellow one, which makes its
    // shadow, so the black pass must come first.
    for (int i = 0; i < item_count; ++i) outtextxy(260, 172 + 30 * i, item_text[i]);
    setcolor(YELLOW);
    for (int i = 0; i < item_count - 1; ++i) outtextxy(258, 170 + 30 * i, item_text[i]);
    outtextxy(258, 170 + 30 * (item_count - 1), "  Exit  to  DOS ");
    return 0;
}

int16_t frameoff(int16_t x1, int16_t y1) {
    const int x = x1, y = y1;
    setcolor(WHITE);
    rectangle(x, y, x + 202, y + 27);
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    // The fill spreads until it meets WHITE, so the closed white rectangle has to be drawn before
    // it and the dark edges after it.
    floodfill(x + 1, y + 1, WHITE);
    setcolor(DARKGRAY);
    line(x, y, x + 202, y);
    line(x, y, x, y + 27);
    line(x + 1, y, x + 1, y + 26);
    line(x, y + 7, x + 7, y);
    line(x, y + 8, x + 8, y);
    // The corner outside the two diagonals is painted over in light grey, which makes it look cut
    // off.
    setcolor(LIGHTGRAY);
    line(x, y, x + 7, y);
    line(x, y, x, y + 7);
    line(x + 1, y, x + 1, y + 5);
    return 0;
}

int16_t tropen() {
    rome();
    if (mainopen() == 1) {
        // The saved screen goes back first, because the restart draws the new practice over it.
        // Restoring afterwards would bring the old lesson's lines back.
        restorescrg();
        restart_practice();
        show_lesson_name();
        return 1;
    }
    scr2(0);
    restorescrg();
    return 0;
}

void trsetted() {
    if (setup.time_entered)
        set_time(setup.nodigit[0], setup.nodigit[1], setup.nodigit[2], setup.nodigit[3]);
    restorescrg();
    // The layout's lessons must be settled before the restart, which draws the first lines from
    // the pattern buffer.
    follow_layout(); // a new layout may bring other Thai lessons
    restart_practice();
    show_lesson_name();
    sswapsound(); // the save has set the new sound state through Read_setting
}

} // namespace takorin
