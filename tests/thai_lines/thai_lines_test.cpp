// The practice lines: the model, typing and following line, the judging of keys, the line
// changes and rin_small. Glyphs of the test font are solid: 20 x 40 pixels in the big face
// (a base glyph advances 25), 10 x 24 in the small face.
#include "loaders/fixture.h"
#include "takorin/practice/start_load.h"

#include <fstream>
#include <iterator>
#include <string>

using namespace takorin;

namespace {

using fixture::Bytes;

constexpr uint8_t typed_colour = 14, model_colour = 15, next_colour = 11, erase_colour = 8;

class Lines : public fixture::Scratch {
  protected:
    void SetUp() override {
        fixture::Scratch::SetUp();
        fixture::write("takorin.fon", fixture::solid_font());
        fixture::write("takorin.set",
                       Bytes{1, 1, typed_colour, model_colour, next_colour, erase_colour, 0});
        fixture::write("01trthai.txt", "a\r\nb\r\n");
        vgaset();
        Read_font();
    }
    // A lesson started from its beginning, as every restart does it.
    int16_t start(const std::string& text) {
        fixture::write("lesson.txt", text);
        openfile("lesson.txt");
        trreset();
        Init_score();
        return rin_pattern0(1, 30, 190, 363, 10, 2);
    }
    static uint8_t at(int x, int y) { return vga::get_pixel(x, y); }
    // The k-th glyph (from 0) of the model line and of the typing line.
    static uint8_t model(int k) { return at(30 + 25 * k + 5, 200); }
    static uint8_t typed(int k) { return at(30 + 25 * k + 5, 300); }
    static int right(uint8_t c) { return lesson.pRight[c]; }
    static int wrong(uint8_t c) { return lesson.pWrong[c]; }
    static int total(const uint16_t* counters) {
        int n = 0;
        for (int c = 0; c < 256; ++c) n += counters[c];
        return n;
    }
};

TEST_F(Lines, StartShowsModelHighlightFollowingLineAndCursor) {
    EXPECT_EQ(start("abc\r\nxy\r\n"), 0);
    EXPECT_EQ(model(0), typed_colour); // the highlight
    EXPECT_EQ(model(1), model_colour);
    EXPECT_EQ(model(2), model_colour);
    EXPECT_EQ(model(3), erase_colour);
    EXPECT_EQ(at(32, 370), next_colour);          // "x" in the small face
    EXPECT_EQ(at(30 + 12 + 2, 370), next_colour); // "y"
    EXPECT_EQ(at(40, 324), typed_colour);         // English: an underline
    EXPECT_EQ(at(40, 300), erase_colour);
    EXPECT_EQ(lines.Cur_pointer1, 4);
    EXPECT_EQ(lesson.countline, 2);
}

TEST_F(Lines, RightKeysCopyTheModelAndTheLastOneEndsTheLine) {
    start("abc\r\nxy\r\n");
    EXPECT_EQ(rin_big('a', 0), 1);
    EXPECT_EQ(lines.Cur_pointer, 1);
    EXPECT_EQ(right('a'), 1);
    EXPECT_EQ(typed(0), typed_colour);
    EXPECT_EQ(model(0), model_colour);              // recoloured
    EXPECT_EQ(model(1), typed_colour);              // the next one highlighted
    EXPECT_EQ(at(30 + 20 + 10, 324), typed_colour); // cursor behind the typed glyph
    EXPECT_EQ(rin_big('b', 0), 1);
    EXPECT_EQ(rin_big('c', 0), 3);
    EXPECT_EQ(lines.Cur_pointer, 3);
    EXPECT_EQ(total(lesson.pRight), 3);
    EXPECT_EQ(total(lesson.pWrong), 0);
}

// A glyph is drawn while the pen before it (the last base's left x) is short of the limit:
// the model line's 22nd glyph still starts at 555, the following line's 44th at 546.
TEST_F(Lines, LinesStopAtTheirPenLimits) {
    start(std::string(25, 'a') + "\r\n" + std::string(50, 'b') + "\r\n");
    EXPECT_EQ(at(565, 200), model_colour);
    EXPECT_EQ(at(585, 200), erase_colour);
    EXPECT_EQ(at(550, 370), next_colour);
    EXPECT_EQ(at(560, 370), erase_colour);
}

// ำ follows the tone: its highlight goes where the model drew it, raised over the coming
// nikhahit (big face: cell 52 above the line, its lower half from x + 10 - 5 + 6).
TEST_F(Lines, HighlightedToneBeforeSaraAmIsRaised) {
    start("\xB7\xE1\xCF\r\n\xA1\r\n");
    ASSERT_EQ(layout.ThaiKey, 1);
    EXPECT_EQ(at(55, 160), model_colour);
    EXPECT_EQ(rin_big('o', 0), 1); // Kedmanee "o" is น
    EXPECT_EQ(at(55, 160), typed_colour);
    EXPECT_EQ(at(55, 185), erase_colour);
}

TEST_F(Lines, WrongKeyCountsAgainstTheExpectedOneAndDrawsNothing) {
    start("abc\r\nxy\r\n");
    const sim::Screen before = sim::capture_screen();
    EXPECT_EQ(rin_big('q', 0), 0);
    EXPECT_TRUE(sim::capture_screen() == before);
    EXPECT_EQ(wrong('a'), 1);
    EXPECT_EQ(total(lesson.pWrong), 1);
    EXPECT_EQ(total(lesson.pRight), 0);
    EXPECT_EQ(lines.Cur_pointer, 0);
}

TEST_F(Lines, ThaiKeysGoThroughTheLayoutUnlessTypedAsThemselves) {
    start("\xA1\xA2\r\n\xA1\r\n");
    ASSERT_EQ(layout.ThaiKey, 1);
    EXPECT_EQ(at(40, 300), typed_colour); // Thai: a block cursor
    EXPECT_EQ(rin_big('x', 0), 0);        // where ก is expected
    EXPECT_EQ(wrong(0xA1), 1);
    EXPECT_EQ(rin_big('d', 1), 0); // keypad keys are not translated
    EXPECT_EQ(wrong(0xA1), 2);
    EXPECT_EQ(rin_big('d', 0), 1); // Kedmanee "d" is ก
    EXPECT_EQ(right(0xA1), 1);
    EXPECT_EQ(typed(0), typed_colour);
    layout.Kasammane = 0; // Pattachote: its key for ข
    uint8_t key = 0;
    for (uint8_t k = 0x21; k < 0x7F; ++k)
        if (Patta[k] == 0xA2 && Kasam[k] != 0xA2) key = k;
    ASSERT_NE(key, 0);
    EXPECT_EQ(rin_big(key, 0), 3);
    EXPECT_EQ(right(0xA2), 1);
}

TEST_F(Lines, GraveAccentTogglesTheLanguageAndTheCursorShape) {
    start("abc\r\nxy\r\n");
    ASSERT_EQ(layout.ThaiKey, 0);
    EXPECT_EQ(rin_big(0x60, 0), 2);
    EXPECT_EQ(layout.ThaiKey, 1);
    EXPECT_EQ(at(40, 300), typed_colour); // block
    EXPECT_EQ(rin_big(0x60, 1), 2);
    EXPECT_EQ(layout.ThaiKey, 0);
    EXPECT_EQ(at(40, 300), erase_colour); // underline again
    EXPECT_EQ(at(40, 324), typed_colour);
    EXPECT_EQ(total(lesson.pRight) + total(lesson.pWrong), 0);
    EXPECT_EQ(lines.Cur_pointer, 0);
}

// With 25-pixel advances the 22nd key puts the pen at 555.
TEST_F(Lines, FullTypingLineSkipsTheRestOfTheLine) {
    start(std::string(25, 'a') + "\r\nb\r\n");
    for (int k = 0; k < 21; ++k) ASSERT_EQ(rin_big('a', 0), 1) << k;
    EXPECT_EQ(lines.pen.char_x, 530);
    EXPECT_EQ(rin_big('a', 0), 1);
    EXPECT_EQ(lines.pen.char_x, 555);
    EXPECT_EQ(at(585, 200), erase_colour); // no highlight beyond 550
    const sim::Screen before = sim::capture_screen();
    EXPECT_EQ(rin_big('a', 0), 3);
    EXPECT_TRUE(sim::capture_screen() == before);
    EXPECT_EQ(lines.Cur_pointer, 22);
    EXPECT_EQ(right('a'), 23);
    rin_pattern1(1, 30, 190, 363, 10, 2);
    EXPECT_EQ(lines.Cur_pointer, 27);
    EXPECT_EQ(pattern_at(lines.Cur_pointer), 'b');
    EXPECT_EQ(model(0), typed_colour);
}

// Two spaces (advance 16) first: the 21st "a" jumps the pen from 547 to 572.
TEST_F(Lines, KeyThatPutsThePenPast555FinishesTheLine) {
    start("  " + std::string(25, 'a') + "\r\nb\r\n");
    rin_big(' ', 0);
    rin_big(' ', 0);
    for (int k = 0; k < 20; ++k) ASSERT_EQ(rin_big('a', 0), 1) << k;
    EXPECT_EQ(lines.pen.char_x, 547);
    EXPECT_EQ(rin_big('a', 0), 3);
    EXPECT_EQ(lines.pen.char_x, 572);
    EXPECT_EQ(at(575, 300), typed_colour); // drawn
    EXPECT_EQ(at(600, 200), erase_colour); // not highlighted
    EXPECT_EQ(lines.Cur_pointer, 23);
}

TEST_F(Lines, LineEndPastThePenLimitIsNotDetected) {
    start(std::string(22, 'a') + "\r\nb\r\n");
    for (int k = 0; k < 22; ++k) ASSERT_EQ(rin_big('a', 0), 1) << k;
    EXPECT_EQ(lines.pen.char_x, 555);
    EXPECT_EQ(rin_big('a', 0), 0);
    EXPECT_EQ(rin_big(' ', 0), 0);
    EXPECT_EQ(wrong(0x0D), 2);
    rin_pattern1(1, 30, 190, 363, 10, 2); // Enter
    EXPECT_EQ(lines.Cur_pointer, 24);
    EXPECT_EQ(rin_big('b', 0), 3);
}

TEST_F(Lines, EnterInTheMiddleMovesOnWithoutCounting) {
    start("abc\r\nde\r\nf\r\n");
    rin_big('a', 0);
    rin_pattern1(1, 30, 190, 363, 10, 2);
    EXPECT_EQ(lines.Cur_pointer, 5);
    EXPECT_EQ(lines.Cur_pointer1, 8);
    EXPECT_EQ(total(lesson.pRight), 1);
    EXPECT_EQ(total(lesson.pWrong), 0);
    EXPECT_EQ(model(0), typed_colour); // "d" highlighted at the line's start
    EXPECT_EQ(model(1), model_colour);
    EXPECT_EQ(model(2), erase_colour);
    EXPECT_EQ(typed(0), erase_colour);   // the typing line is cleared
    EXPECT_EQ(at(32, 370), next_colour); // "f"
    EXPECT_EQ(rin_big('d', 0), 1);
}

TEST_F(Lines, LanguageFollowsTheFirstByteWhenLineOneHasAFollower) {
    struct Case {
        const char* what;
        std::string text;
        uint8_t before, after;
    };
    const Case cases[] = {
        {"Thai lesson", "\xA1\r\nb\r\n", 0, 1},
        {"English lesson", "a\r\n\xA1\r\n", 1, 0},
        {"one-line Thai lesson", "\xA1\r\n", 0, 0},
        {"one-line English lesson", "a\r\n", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layout.ThaiKey = c.before;
        EXPECT_EQ(start(c.text), 0);
        EXPECT_EQ(layout.ThaiKey, c.after);
        EXPECT_EQ(at(40, 300), c.after ? typed_colour : erase_colour);
    }
}

TEST_F(Lines, LessonWithoutLineEndIsShownAndEnds) {
    EXPECT_EQ(start("ab"), 1);
    EXPECT_EQ(model(0), model_colour);
    EXPECT_EQ(model(1), model_colour);
    EXPECT_EQ(lines.pen.char_x, 30);
    EXPECT_EQ(start(""), 1);
    EXPECT_EQ(model(0), erase_colour);
}

void expect_same_pen(const Pen& got, const Pen& want) {
    EXPECT_EQ(got.char_x, want.char_x);
    EXPECT_EQ(got.rear_char, want.rear_char);
    EXPECT_EQ(got.chlevel0, want.chlevel0);
    EXPECT_EQ(got.rear20, want.rear20);
    EXPECT_EQ(got.ch_high1, want.ch_high1);
}

TEST_F(Lines, RinSmallKeepsThePen) {
    for (uint8_t level : {uint8_t(0), uint8_t('a')}) {
        SCOPED_TRACE(level);
        lines.pen = Pen{123, 7, level, 9, 0xD9};
        const Pen before = lines.pen;
        boxfill(0, 40, 300, 80, 0);
        EXPECT_EQ(rin_small("a\xA1\xD9"
                            "b",
                            100, 50, 12),
                  0);
        const int first = level ? 102 : 100; // the gap when a base glyph went before
        EXPECT_EQ(at(first, 60), 12);
        EXPECT_EQ(at(first - 1, 60), 0);
        EXPECT_EQ(at(first + 12, 60), 12);
        expect_same_pen(lines.pen, before);
        EXPECT_EQ(font.pFont, font.pSmall_font);
    }
}

// A screen that closes sets the pen back, its position excepted: that is the lines' own (a
// practice screen drawn again starts its line afresh).
TEST_F(Lines, MenuBracketKeepsTheTypingLineGoing) {
    start("abc\r\nxy\r\n");
    rin_big('a', 0);
    const Pen kept = save_en();
    lines.pen = Pen{30, 0, 0, 1, 0xD9};
    return_en(kept);
    Pen want = kept;
    want.char_x = 30;
    expect_same_pen(lines.pen, want);
    lines.pen.char_x = kept.char_x;
    EXPECT_EQ(rin_big('b', 0), 1);
    EXPECT_EQ(typed(1), typed_colour);
}

// At the line's start the cursor spans x 35-55; Thai: a block 297-325, English: 323-325.
TEST_F(Lines, CursorGeometry) {
    for (uint8_t thai : {uint8_t(1), uint8_t(0)}) {
        SCOPED_TRACE(int{thai});
        start(thai ? "\xA1\r\n\xA1\r\n" : "a\r\nb\r\n");
        const int top = thai ? 297 : 323;
        EXPECT_EQ(at(35, top), typed_colour);
        EXPECT_EQ(at(55, 325), typed_colour);
        EXPECT_EQ(at(34, 325), erase_colour);
        EXPECT_EQ(at(56, top), erase_colour);
        EXPECT_EQ(at(45, top - 1), erase_colour);
        EXPECT_EQ(at(45, 326), erase_colour);
    }
}

TEST_F(Lines, CursorBeyond560IsNotDrawnAndResetClearsPositions) {
    start("abc\r\nxy\r\n");
    const sim::Screen before = sim::capture_screen();
    Cur_sor(560, 290, 12);
    EXPECT_TRUE(sim::capture_screen() == before);
    rin_big('a', 0);
    lines.pen.ch_high1 = 0xD9;
    trreset();
    EXPECT_EQ(lines.Cur_pointer, 0);
    EXPECT_EQ(lines.Cur_pointer1, 0);
    EXPECT_EQ(lines.Cur, 0);
    EXPECT_EQ(lines.pen.chlevel0, 0);
    EXPECT_EQ(lines.pen.ch_high1, 0);
}

// With the delivered font: the typing line draws every glyph as the model line shows it.
class DeliveredFont : public Lines {
  protected:
    void SetUp() override {
        fixture::Scratch::SetUp();
        std::ifstream in(std::string(TAKORIN_DATA) + "/takorin.fon", std::ios::binary);
        fixture::write("takorin.fon", std::string((std::istreambuf_iterator<char>(in)),
                                                  std::istreambuf_iterator<char>()));
        fixture::write("takorin.set",
                       Bytes{1, 1, typed_colour, model_colour, next_colour, erase_colour, 0});
        fixture::write("01trthai.txt", "a\r\nb\r\n");
        vgaset();
        Read_font();
    }
};

TEST_F(DeliveredFont, TypedSaraAmSitsWhereTheModelShowsIt) {
    start("\xB7\xE1\xCF\r\n\xA1\r\n"); // น ้ ำ
    EXPECT_EQ(rin_big('o', 0), 1);
    EXPECT_EQ(rin_big('h', 0), 1);
    EXPECT_EQ(rin_big('e', 0), 3);
    // The marks above the model line (rows 140-189, recoloured) and above the typing line
    // (100 rows lower, in the typed colour) are the same picture.
    int ink = 0;
    for (int y = 140; y < 190; ++y)
        for (int x = 15; x < 300; ++x) {
            const bool model_ink = at(x, y) == model_colour;
            ink += model_ink;
            ASSERT_EQ(model_ink, at(x, y + 100) == typed_colour) << x << "," << y;
        }
    EXPECT_GT(ink, 20);
}

// The rows y0..y1 - 1 of the screen.
std::vector<uint8_t> rows(int y0, int y1) {
    std::vector<uint8_t> out;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < vga::WIDTH; ++x) out.push_back(vga::get_pixel(x, y));
    return out;
}

// A screen text drawn between two keys takes nothing from the typing line (ำ after the typed
// upper vowel stays over its consonant) and leaves nothing in it (the vowel typed next sits
// by its own consonant, not by the text's last base).
TEST_F(DeliveredFont, ScreenTextsBetweenKeysKeepTheTypingPen) {
    const uint8_t text[] = {0xA3, 0xCF, 0xB7, 0}; // ค ำ น
    const auto clear_text = [] { boxfill(0, 0, 639, 60, 0); };
    const char* lesson_text = "\xA1\xD9\xA1\xDA\r\n\xA1\r\n"; // ก ิ ก ี
    start(lesson_text);
    rin_big('d', 0);
    clear_text(); // the keyboard sign is there
    rin_small(text, 300, 20, 12);
    const auto shown = rows(0, 60);
    for (uint8_t key : {'b', 'd', 'u'}) ASSERT_EQ(rin_big(key, 0), key == 'u' ? 3 : 1);
    const auto practice = rows(140, 384);

    start(lesson_text);
    rin_big('d', 0);
    rin_big('b', 0);
    clear_text();
    rin_small(text, 300, 20, 12);
    EXPECT_TRUE(rows(0, 60) == shown);
    rin_big('d', 0);
    rin_small(text, 300, 20, 12);
    rin_big('u', 0);
    EXPECT_TRUE(rows(140, 384) == practice);
}

} // namespace
