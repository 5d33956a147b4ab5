// Start-up loading and its failures, the pattern buffer, the lesson catalogue and the
// settings file.
#include "loaders/fixture.h"
#include "takorin/practice/start_load.h"
#include "takorin/screen/failure.h"

#include <sys/stat.h>

#include <array>
#include <filesystem>

using namespace takorin;

namespace {

using fixture::Bytes;

// In file order: layout, sound, four colours, lesson number. The same values serve as the repair
// defaults in DamagedSettingsAreRepairedOnReading, and DeliveredSettingsFile compares them with
// the data file itself, so a change here has to agree with both.
const Bytes delivered_settings = {1, 1, 14, 15, 11, 8, 0};
constexpr char press_key[] = "Press any key to Exit ...Thanks";

// A start-up test calls deliver, spoils or replaces what it wants to see fail, then calls start_up
// and looks at the machine. Tests of a single loader or writer skip both and write their own files
// into the scratch directory.
class Loaders : public fixture::Scratch {
  protected:
    // What the program finds beside it: the font, the settings and lesson 0.
    void deliver() {
        fixture::write("takorin.fon", fixture::solid_font());
        fixture::write("takorin.set", delivered_settings);
        // Two lines of one Thai byte each. The name is catalogue entry 0, the lesson that the last
        // byte of delivered_settings selects.
        fixture::write("01trthai.txt", Bytes{0xA1, 0x0D, 0x0A, 0xA2, 0x0D, 0x0A});
    }
    // Read_font as scr1 calls it: graphics on, one key ready for a message. fail_alloc
    // counts from the first allocation of Read_font.
    int start_up(unsigned fail_alloc = 0) {
        vgaset();
        // The machine wants the number of the failing allocation on the heap's own running count,
        // so what was allocated before Read_font is added: after 3 earlier ones, fail_alloc 2
        // makes the 5th fail. With 0 nothing is set and every allocation goes its normal way.
        if (fail_alloc)
            sim::machine.fail_alloc = static_cast<unsigned>(heap_allocations()) + fail_alloc;
        // Typed beforehand, because a failing loader waits for a key before it ends. On a good
        // start the key stays unread.
        fixture::type_key();
        return fixture::exit_status([] {
            Read_font();
            // Read_font returns when all is loaded, and exit_status would count a plain return as
            // a failure. The -2 tells success from the program's own status 1 and from the -1 of
            // exit_status.
            throw sim::Exit{-2}; // loaded: no exit
        });
    }
};

// The two lines of a loader's message in LIGHTRED Triplex size 4.
void loader_message(const char* first, int y = 200, bool press = true,
                    const char* cause = nullptr) {
    // The order of the style calls matters, since the picture is compared as a whole: the cause is
    // drawn at size 2 between the two lines, and size 4 has to be set again before the press-key
    // line.
    setcolor(LIGHTRED);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
    outtextxy(30, y, first);
    if (cause) {
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
        outtextxy(30, 240, cause);
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
    }
    if (press) outtextxy(30, 270, press_key);
}

TEST_F(Loaders, DeliveredFilesLoadFacesSettingsAndLesson) {
    deliver();
    Bytes fon = fixture::solid_font();
    // Makes the bytes depend on their place, so a face read from a wrong offset is noticed. i * 7
    // alone repeats every 256 bytes; i / 251 grows by 1 or 2 over that distance and breaks the
    // repetition.
    for (size_t i = 0; i < fon.size(); ++i)
        fon[i] = static_cast<uint8_t>(fon[i] ^ (i * 7 + i / 251));
    fixture::write("takorin.fon", fon);
    // Every value differs from the delivered one, so none of the checks below can pass on a
    // default. Lesson 25 is the first English one, 01tr_eng.txt.
    fixture::write("takorin.set", Bytes{0, 0, 12, 7, 3, 1, 25});
    fixture::write("01tr_eng.txt", "ab\r\n");
    // Files the program only reads load with the read-only attribute too.
    sim::machine.readonly = {"takorin.fon", "takorin.set", "01tr_eng.txt"};
    ASSERT_EQ(start_up(), -2);

    // The big face is 40 rows * 256 codes * 6 bytes = 61440 bytes after a header of 598. The small
    // face has a header of its own, so it begins at 598 + 61440 + 598 = 62636 and holds 24 * 256 *
    // 2 = 12288 bytes. The odd steps 97 and 31 reach every byte column of a cell without comparing
    // every byte.
    for (size_t off = 0; off < 61440; off += 97)
        ASSERT_EQ(font.pBig_font[off], fon[598 + off]) << off;
    for (size_t off = 0; off < 12288; off += 31)
        ASSERT_EQ(font.pSmall_font[off], fon[62636 + off]) << off;
    EXPECT_EQ(font.pFont, font.pSmall_font); // the small face stays selected
    EXPECT_EQ(font.charwide, 16);
    EXPECT_EQ(font.filefont, nullptr);
    // The settings bytes where the program reads them (sound byte 0: sounds off).
    const std::array<int, 7> loaded = {layout.Kasammane,  sounds.sstat,      lines.foreground,
                                       lines.foreground1, lines.foreground2, lines.background,
                                       lesson.now_file};
    EXPECT_EQ(loaded, (std::array<int, 7>{0, 1, 12, 7, 3, 1, 25}));
    EXPECT_STREQ(lesson.file_name, "01tr_eng.txt");
    // The four bytes of the file and the 0x1A that openfile puts after them.
    EXPECT_EQ(lesson.pattern_size, 5u);
    // The counters are unsigned, so a sum of 0 means that both are 0.
    for (int c = 0; c < 256; ++c) ASSERT_EQ(lesson.pRight[c] + lesson.pWrong[c], 0);
}

// The allocations of start-up in their order: the name table, the two counter arrays, the
// big face, the small face, the pattern buffer.
TEST_F(Loaders, EachFailingAllocationEndsWithItsMessage) {
    // alloc is counted from 1 at the start of Read_font. graphics_closed tells whether the failing
    // step leaves graphics mode before it ends the program, and message redraws the picture
    // expected at that moment.
    struct Case {
        unsigned alloc;
        int status;
        bool graphics_closed;
        std::function<void()> message;
    };
    // The steps differ in style as well as in text: only the two font faces use the full loader
    // message and close the display. The others leave it open, and allocations 1 to 3 draw in the
    // style a new graphics screen starts with, so their cases set none.
    const Case cases[] = {
        {1, 1, false, [] { outtext("can't allocate memory in openfile()"); }},
        {2, 1, false,
         [] {
             outtextxy(30, 200, "memory not enoung for CHECK SCORE");
             outtextxy(30, 270, press_key);
         }},
        {3, 1, false,
         [] {
             outtextxy(30, 200, "memory not enoung for CHECK SCORE");
             outtextxy(30, 270, press_key);
         }},
        {4, 1, true, [] { loader_message("memory not enoung for big font"); }},
        {5, 1, true, [] { loader_message("memory not enoung for small font "); }},
        {6, 1, false,
         [] {
             setcolor(LIGHTRED);
             settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
             outtext("can't allocate memory pPattern");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alloc);
        // The case before ended the program half-way through loading, so its memory, screen and
        // key script have to go before the next count of allocations begins.
        fixture::fresh_machine();
        deliver();
        EXPECT_EQ(start_up(c.alloc), c.status);
        EXPECT_EQ(sim::machine.pos, sim::machine.script.size()); // the key was waited for
        EXPECT_EQ(sim::machine.display_open, !c.graphics_closed);
        // Has to be taken before expected_screen, which draws on the same simulated display.
        const sim::Screen shown = fixture::last_screen();
        EXPECT_TRUE(shown == fixture::expected_screen(c.message));
    }
}

TEST_F(Loaders, UnusableFontFileEndsTheProgram) {
    struct Case {
        const char* what;
        size_t length; // 0: no font file
        bool directory;
        std::function<void()> message;
    };
    const auto missing = [] { loader_message("Can't find file  takorin.fon"); };
    const auto directory = [] {
        loader_message("Can't find file  takorin.fon", 200, true, "takorin.fon is a directory");
    };
    // Unlike the other two messages this one stands at y 300 and has no press-key line.
    const auto changed = [] { loader_message("file takorin.fon size changed !!", 300, false); };
    // One byte either way is enough to be refused: the length must be exactly FONT_FILE_LENGTH.
    const Case cases[] = {
        {"missing", 0, false, missing},
        {"a directory", 0, true, directory},
        {"one byte short", FONT_FILE_LENGTH - 1, false, changed},
        {"one byte long", FONT_FILE_LENGTH + 1, false, changed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixture::fresh_machine();
        deliver();
        // Also clears away the empty directory of the case before. While that directory stands,
        // the write in deliver cannot open the name and does nothing, so the font is written again
        // below, after this removal.
        std::filesystem::remove("takorin.fon");
        if (c.length) {
            Bytes fon = fixture::solid_font();
            fon.resize(c.length);
            fixture::write("takorin.fon", fon);
        }
        if (c.directory) std::filesystem::create_directory("takorin.fon");
        EXPECT_EQ(start_up(), 1);
        EXPECT_FALSE(sim::machine.display_open);
        const sim::Screen shown = fixture::last_screen();
        EXPECT_TRUE(shown == fixture::expected_screen(c.message));
        EXPECT_EQ(font.pBig_font, nullptr); // released on the way out
    }
}

TEST_F(Loaders, MissingOrUnreadableSettingsFileEndsStartUp) {
    for (bool directory : {false, true}) {
        SCOPED_TRACE(directory);
        fixture::fresh_machine();
        deliver();
        std::filesystem::remove("takorin.set");
        if (directory) std::filesystem::create_directory("takorin.set");
        EXPECT_EQ(start_up(), 1);
        EXPECT_FALSE(sim::machine.display_open);
        const sim::Screen shown = fixture::last_screen();
        // A directory under the name gets the extra cause line; for a file that is simply missing
        // the cause is null and only the two usual lines are drawn.
        EXPECT_TRUE(shown == fixture::expected_screen([directory] {
                        loader_message("Can't find   takorin.set ", 200, true,
                                       directory ? "takorin.set is a directory" : nullptr);
                    }));
    }
}

TEST_F(Loaders, LessonOf65535BytesIsRefusedAndTheLoadedOneKept) {
    vgaset();
    // With the end marker, 65534 bytes fill 65535, the largest count that 16 bits hold. One byte
    // more would need 65536.
    fixture::write("big.txt", Bytes(65534, 'a'));
    openfile("big.txt");
    EXPECT_EQ(lesson.pattern_size, 65535u);
    EXPECT_EQ(lesson.pPattern[65534], 0x1A);

    fixture::write("huge.txt", Bytes(65535, 'a'));
    fixture::type_key();
    EXPECT_EQ(fixture::exit_status([] { openfile("huge.txt"); }), 1);
    EXPECT_FALSE(sim::machine.display_open);
    EXPECT_EQ(sim::machine.stdout_text, "lesson file too large: huge.txt\n");
    EXPECT_EQ(sim::machine.pos, sim::machine.script.size());
    // Size and name still describe big.txt: a refused lesson replaces neither.
    EXPECT_EQ(lesson.pattern_size, 65535u);
    EXPECT_STREQ(lesson.file_name, "big.txt");
}

TEST_F(Loaders, PatternBufferAndLineCount) {
    struct Case {
        const char* what;
        Bytes file;
        int16_t countline;
    };
    // A line counts when its line end is reached, so a last line without one is left out. Counting
    // stops at the first 0x1A: in the third case the line after it is not counted, though its
    // bytes stay in the buffer.
    const Case cases[] = {
        {"two lines", {0x41, 0x42, 0x0D, 0x0A, 0x43, 0x44, 0x0D, 0x0A}, 2},
        {"last line without its end", {0x41, 0x42, 0x0D, 0x0A, 0x43, 0x44}, 1},
        {"end marker inside", {0x41, 0x0D, 0x0A, 0x1A, 0x43, 0x0D, 0x0A}, 1},
        {"empty", {}, 0},
    };
    // The test lends its own arrays as counters, since openfile does not need them but Init_score
    // clears them.
    uint16_t right[256], wrong[256];
    lesson.pRight = right;
    lesson.pWrong = wrong;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixture::write("lesson.txt", c.file);
        // One cell in each array is marked, and only these two are checked. They must survive
        // openfile and be cleared by Init_score.
        right[0x41] = wrong[0x0D] = 7;
        openfile("lesson.txt");
        EXPECT_EQ(right[0x41], 7); // loading leaves the counters
        Init_score();
        EXPECT_EQ(lesson.countline, c.countline);
        Bytes expected = c.file;
        expected.push_back(0x1A);
        EXPECT_EQ(Bytes(lesson.pPattern, lesson.pPattern + lesson.pattern_size), expected);
        EXPECT_EQ(right[0x41] + wrong[0x0D], 0);
    }
    // The arrays end with this function, while the reset in TearDown runs after it and must not
    // find pointers to them.
    lesson.pRight = lesson.pWrong = nullptr;
}

TEST_F(Loaders, PatternReadsOutsideTheBufferGiveZero) {
    fixture::write("lesson.txt", "ab");
    openfile("lesson.txt");
    // The buffer holds a, b and the end marker, so 0 to 2 are the valid positions; -1 and 3 are
    // the nearest ones outside.
    EXPECT_EQ(pattern_at(-1), 0);
    EXPECT_EQ(pattern_at(0), 'a');
    EXPECT_EQ(pattern_at(2), 0x1A);
    EXPECT_EQ(pattern_at(3), 0);
}

TEST_F(Loaders, CatalogueNamesAndIndexGuard) {
    int_filepat();
    // Entries 0 to 24 are the Thai lessons and 25 to 49 the English ones, each group numbered from
    // 01: entry 28 is 28 - 25 + 1 = 04.
    EXPECT_STREQ(catalogue.filepatt[0], "01trthai.txt");
    EXPECT_STREQ(catalogue.filepatt[24], "25trthai.txt");
    EXPECT_STREQ(catalogue.filepatt[25], "01tr_eng.txt");
    EXPECT_STREQ(catalogue.filepatt[28], "04tr_eng.txt");
    EXPECT_STREQ(catalogue.filepatt[49], "25tr_eng.txt");
    fixture::write("01trthai.txt", "t\r\n");
    fixture::write("25tr_eng.txt", "e\r\n");
    nextfile(49);
    // EXPECT_EQ on C strings compares addresses, so file_name has to point at the catalogue's own
    // entry and not at a copy of the text.
    EXPECT_EQ(lesson.file_name, catalogue.filepatt[49]);
    for (int16_t stray : {int16_t(50), int16_t(-1), int16_t(255)}) {
        // Moves the selection away from entry 0 first; otherwise the fallback to 0 could be left
        // over from the round before.
        sele_file(49);
        sele_file(stray);
        EXPECT_EQ(lesson.file_name, catalogue.filepatt[0]) << stray;
        nextfile(stray);
        EXPECT_EQ(lesson.file_name, catalogue.filepatt[0]) << stray;
    }
}

// A damaged settings file: every bad field takes the delivered value.
TEST_F(Loaders, DamagedSettingsAreRepairedOnReading) {
    struct Case {
        const char* what;
        Bytes file;
        Bytes applied; // layout, sound, four colours, lesson
    };
    // Each field is judged by itself, and its good neighbours are kept. A short file keeps the
    // bytes it has: {0, 0, 9} gives 0, 0, 9 and then the delivered 15, 11, 8, 0. The typed and
    // model colours must be among those the settings screen offers, the other two may be 0 to 15,
    // and the lesson at most 49. Layout and sound take any byte, and bytes after the seventh are
    // ignored.
    const Case cases[] = {
        {"good", {0, 0, 13, 13, 15, 0, 49}, {0, 0, 13, 13, 15, 0, 49}},
        {"any layout and sound byte", {7, 200, 15, 15, 0, 15, 0}, {7, 200, 15, 15, 0, 15, 0}},
        {"empty", {}, {1, 1, 14, 15, 11, 8, 0}},
        {"three bytes", {0, 0, 9}, {0, 0, 9, 15, 11, 8, 0}},
        {"six bytes", {0, 0, 9, 9, 2, 3}, {0, 0, 9, 9, 2, 3, 0}},
        {"lesson 50", {0, 0, 9, 9, 2, 3, 50}, {0, 0, 9, 9, 2, 3, 0}},
        {"lesson 255", {0, 0, 9, 9, 2, 3, 255}, {0, 0, 9, 9, 2, 3, 0}},
        {"typed colour not offered", {0, 0, 8, 9, 2, 3, 4}, {0, 0, 14, 9, 2, 3, 4}},
        {"model colour not offered", {0, 0, 9, 0, 2, 3, 4}, {0, 0, 9, 15, 2, 3, 4}},
        {"next-line colour 16", {0, 0, 9, 9, 16, 3, 4}, {0, 0, 9, 9, 11, 3, 4}},
        {"erase colour 255", {0, 0, 9, 9, 2, 255, 4}, {0, 0, 9, 9, 2, 8, 4}},
        {"longer file", {0, 0, 9, 9, 2, 3, 4, 99, 99}, {0, 0, 9, 9, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixture::write("takorin.set", c.file);
        // Six fields go straight into the state of their modules; the lesson number is handed back
        // to the caller.
        const int16_t no = Read_setting();
        EXPECT_EQ(layout.Kasammane, c.applied[0]);
        // The file and the program count the opposite way: any nonzero sound byte means sounds on,
        // which is sstat 0.
        EXPECT_EQ(sounds.sstat, c.applied[1] ? 0 : 1);
        EXPECT_EQ(lines.foreground, c.applied[2]);
        EXPECT_EQ(lines.foreground1, c.applied[3]);
        EXPECT_EQ(lines.foreground2, c.applied[4]);
        EXPECT_EQ(lines.background, c.applied[5]);
        EXPECT_EQ(no, c.applied[6]);

        // The settings screen reads the same record by a path of its own and must repair it alike.
        // It keeps the first two colours as positions in its lists of offered colours, so they are
        // looked up here, while col3 and back hold the colour itself.
        open_file();
        EXPECT_EQ(SettingsState::color[settings.color1], c.applied[2]);
        EXPECT_EQ(SettingsState::color22[settings.color2], c.applied[3]);
        EXPECT_EQ(settings.col3, c.applied[4]);
        EXPECT_EQ(settings.back, c.applied[5]);
    }
}

TEST_F(Loaders, DeliveredSettingsFile) {
    EXPECT_EQ(fixture::read(std::string(TAKORIN_DATA) + "/takorin.set"), delivered_settings);
}

TEST_F(Loaders, WritersStoreSevenBytes) {
    fixture::write("takorin.set", Bytes{0, 1, 13, 15, 4, 5, 6});
    open_file();
    // 13 and 15 each stand first in their own list, hence position 0 for both.
    EXPECT_EQ(settings.color1, 0);
    EXPECT_EQ(settings.color2, 0);
    // 0x101 is 257, and its low byte is 1.
    settings.kasam1 = 0x101; // the low byte is stored
    settings.soundon = 0;
    settings.color1 = 7;
    settings.color2 = 2;
    write_file(12);
    // Positions 7 and 2 are stored as the colours 15 and 9. The 4 and 5 were not touched and stay,
    // and the last byte is the argument of write_file.
    EXPECT_EQ(fixture::read("takorin.set"), (Bytes{1, 0, 15, 9, 4, 5, 12}));
    EXPECT_EQ(sounds.sstat, 1); // the sound choice took effect

    // write_fileb stores the lesson number alone; the other six bytes come back as they were.
    write_fileb(33);
    EXPECT_EQ(fixture::read("takorin.set"), (Bytes{1, 0, 15, 9, 4, 5, 33}));
    EXPECT_FALSE(std::filesystem::exists("takorin.tmp"));

    // A damaged record is stored repaired.
    fixture::write("takorin.set", Bytes{1, 0, 2, 9});
    // Colour 2 is not offered for typed text and becomes 14, the 9 is good and stays, and the
    // missing bytes become 11 and 8 before the lesson 3 is added.
    write_fileb(3);
    EXPECT_EQ(fixture::read("takorin.set"), (Bytes{1, 0, 14, 9, 11, 8, 3}));

    // write_file creates a missing file.
    std::filesystem::remove("takorin.set");
    // This differs from write_fileb, which ends the program when the record is missing.
    write_file(4);
    EXPECT_EQ(fixture::read("takorin.set").size(), 7u);
}

TEST_F(Loaders, WriterFailuresLeaveTheOldFile) {
    const Bytes old = {0, 1, 13, 15, 4, 5, 6};
    struct Case {
        const char* what;
        std::function<void()> writer;
        bool readonly;
        bool missing;
        const char* message;
    };
    // A missing file gives one line. A read-only one gives a second line with the cause.
    const char* set_missing = "File  takorin.set not found.\n";
    const char* read_only = "File  takorin.sss not found.\ntakorin.set is read-only\n";
    const Case cases[] = {
        {"open_file, missing", [] { open_file(); }, false, true, set_missing},
        {"write_fileb, missing", [] { write_fileb(1); }, false, true, set_missing},
        {"write_fileb, read-only", [] { write_fileb(1); }, true, false, read_only},
        {"write_file, read-only", [] { write_file(1); }, true, false, read_only},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The output is compared as a whole, so it must not still hold the message of the case
        // before.
        fixture::fresh_machine();
        std::filesystem::remove_all("takorin.tmp");
        fixture::write("takorin.set", old);
        if (c.missing) std::filesystem::remove("takorin.set");
        if (c.readonly) sim::machine.readonly = {"takorin.set"};
        fixture::type_key();
        EXPECT_EQ(fixture::exit_status(c.writer), 1);
        EXPECT_EQ(sim::machine.stdout_text, c.message);
        EXPECT_EQ(sim::machine.pos, sim::machine.script.size());
        // A failed save must leave the old bytes as they were, and must not create a record where
        // there was none.
        if (!c.missing)
            EXPECT_EQ(fixture::read("takorin.set"), old);
        else
            EXPECT_FALSE(std::filesystem::exists("takorin.set"));
    }
}

TEST_F(Loaders, ReadOnlySettingsAreReadForTheSettingsScreen) {
    fixture::write("takorin.set", Bytes{0, 1, 13, 15, 4, 5, 6});
    sim::machine.readonly = {"takorin.set"};
    // Opening the settings screen only reads, so the attribute that stops both writers must not
    // stop this call.
    open_file();
    EXPECT_EQ(settings.col3, 4);
}

// Whatever a stale temporary is (the plain takorin.tmp, or one of a copy stopped half-way
// under a name of its own), the save takes it away and never writes through it: the file a
// link points to stays as it was.
TEST_F(Loaders, StaleTemporaryIsNeverWrittenThrough) {
    namespace fs = std::filesystem;
    const Bytes victim = {'k', 'e', 'e', 'p'};
    struct Case {
        const char* what;
        std::function<void(const char*)> make;
    };
    // Each kind would betray a save that simply opened the name for writing: either link to victim
    // would change its bytes, the dangling one would create nowhere, a directory cannot be opened
    // so, and a FIFO without a reader would block the test.
    const Case cases[] = {
        {"symbolic link", [](const char* t) { fs::create_symlink("victim", t); }},
        {"dangling link", [](const char* t) { fs::create_symlink("nowhere", t); }},
        {"hard link", [](const char* t) { fs::create_hard_link("victim", t); }},
        {"empty directory", [](const char* t) { fs::create_directory(t); }},
        {"FIFO", [](const char* t) { ASSERT_EQ(mkfifo(t, 0600), 0); }},
        {"plain file", [](const char* t) { fixture::write(t, "old half-written"); }},
    };
    for (const char* tmp : {"takorin.tmp", "takorin.tmp.x1Y2z3"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " " + tmp);
            fixture::write("victim", victim);
            fixture::write("takorin.set", Bytes{0, 1, 13, 15, 4, 5, 6});
            // The save puts a new file in place of the old one, so the mode survives only if it is
            // carried over.
            fs::permissions("takorin.set", fs::perms(0640));
            c.make(tmp);
            write_fileb(9);
            EXPECT_EQ(fixture::read("takorin.set"), (Bytes{0, 1, 13, 15, 4, 5, 9}));
            EXPECT_EQ(fs::status("takorin.set").permissions(), fs::perms(0640)); // mode kept
            EXPECT_EQ(fixture::read("victim"), victim);
            // symlink_status looks at the name itself. A plain exists follows links and would
            // report a dangling link as gone while it is still there.
            EXPECT_FALSE(fs::exists(fs::symlink_status(tmp)));
            fs::remove("victim");
        }
}

TEST_F(Loaders, SaveThatCannotReplaceTheFileSaysWhyOnScreen) {
    const Bytes old = {0, 1, 13, 15, 4, 5, 6};
    fixture::write("takorin.set", old);
    sim::machine.readonly = {"takorin.set"};
    // With graphics on, the failure appears both as text on stdout and as a window on the screen,
    // and both are checked.
    vgaset();
    fixture::type_key();
    EXPECT_EQ(fixture::exit_status([] { write_fileb(1); }), 1);
    EXPECT_EQ(sim::machine.stdout_text, "File  takorin.sss not found.\ntakorin.set is read-only\n");
    EXPECT_EQ(fixture::read("takorin.set"), old);
    EXPECT_EQ(sim::machine.pos, sim::machine.script.size());
    EXPECT_FALSE(sim::machine.display_open);
    // The display is closed by now, so the picture to compare is the one kept at closegraph.
    EXPECT_TRUE(sim::machine.last_screen == fixture::expected_screen([] {
                    failure_window("File  takorin.sss not found.", "takorin.set is read-only",
                                   "Press any key to Exit ...Thanks");
                }));
}

// A stale temporary that cannot be taken away (a directory with something in it) is in no
// save's way: each save has a temporary of its own.
TEST_F(Loaders, StaleTemporaryThatStaysIsInNoSavesWay) {
    namespace fs = std::filesystem;
    fixture::write("takorin.set", Bytes{0, 1, 13, 15, 4, 5, 6});
    // The entry inside keeps a plain removal from working. One directory has the plain temporary
    // name and the other the form with a suffix.
    fs::create_directories("takorin.tmp/full");
    fs::create_directories("takorin.tmp.Ab12Cd/full");
    write_fileb(8);
    EXPECT_EQ(fixture::read("takorin.set"), (Bytes{0, 1, 13, 15, 4, 5, 8}));
    EXPECT_TRUE(fs::exists("takorin.tmp/full"));
    size_t entries = 0;
    // The iterator does not go down into directories, so the two inner ones named full are not
    // counted.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(".")) ++entries;
    EXPECT_EQ(entries, 3u); // takorin.set and the two directories: no temporary is left
}

} // namespace
