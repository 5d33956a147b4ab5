// The Thai lessons follow the layout: under Pattachote lesson N is NNtrpatt.txt, one that
// cannot be read gives way to the Kedmanee lesson of its number, and a layout saved on the
// settings screen loads the current lesson under its new name.
#include "loaders/fixture.h"
#include "takorin/practice/start_load.h"

#include <cstdio>
#include <string>

using namespace takorin;

namespace {

class PattachoteCatalogue : public fixture::Scratch {
  protected:
    void SetUp() override {
        fixture::Scratch::SetUp();
        // "t5", "p5", "_5": which course's lesson 5 is loaded.
        for (int n = 1; n <= 25; ++n)
            for (const char* course : {"trthai", "trpatt", "tr_eng"})
                fixture::write(format("%02d%s.txt", n, course), format("%c%d\r\n", course[2], n));
    }
    // Formatted rather than concatenated: GCC 12 warns falsely (-Wrestrict, GCC bug 105329)
    // about std::string built from a literal and std::to_string.
    template <typename... Args> static std::string format(const char* f, Args... args) {
        char s[32];
        std::snprintf(s, sizeof s, f, args...);
        return s;
    }
    static std::string loaded() {
        return std::string(lesson.pPattern, lesson.pPattern + lesson.pattern_size);
    }
};

TEST_F(PattachoteCatalogue, TheThaiNamesFollowTheLayoutAndAMissingOneFallsBack) {
    std::remove("03trpatt.txt");
    struct Case {
        uint8_t layout;
        const char* first;
        const char* third;
        const char* last_thai;
    };
    const Case cases[] = {{1, "01trthai.txt", "03trthai.txt", "25trthai.txt"},
                          {0, "01trpatt.txt", "03trthai.txt", "25trpatt.txt"},
                          {7, "01trthai.txt", "03trthai.txt", "25trthai.txt"}};
    for (const Case& c : cases) {
        layout.Kasammane = c.layout;
        int_filepat();
        EXPECT_STREQ(catalogue.filepatt[0], c.first) << int{c.layout};
        EXPECT_STREQ(catalogue.filepatt[2], c.third) << int{c.layout};
        EXPECT_STREQ(catalogue.filepatt[24], c.last_thai) << int{c.layout};
        EXPECT_STREQ(catalogue.filepatt[25], "01tr_eng.txt") << int{c.layout};
        EXPECT_STREQ(catalogue.filepatt[49], "25tr_eng.txt") << int{c.layout};
    }
}

TEST_F(PattachoteCatalogue, ASavedLayoutLoadsTheCurrentLessonUnderItsNewName) {
    layout.Kasammane = 1;
    int_filepat();
    sele_file(4);
    setnowfile(4);
    EXPECT_EQ(loaded(), "t5\r\n\x1A");

    layout.Kasammane = 0;
    follow_layout();
    EXPECT_STREQ(lesson.file_name, "05trpatt.txt");
    EXPECT_EQ(loaded(), "p5\r\n\x1A");
    layout.Kasammane = 1;
    follow_layout();
    EXPECT_STREQ(lesson.file_name, "05trthai.txt");
    EXPECT_EQ(loaded(), "t5\r\n\x1A");

    // An English lesson is the same under either layout, and is not loaded again.
    sele_file(30);
    setnowfile(30);
    lesson.pPattern[0] = 'X';
    layout.Kasammane = 0;
    follow_layout();
    EXPECT_STREQ(lesson.file_name, "06tr_eng.txt");
    EXPECT_EQ(loaded(), "X6\r\n\x1A");
}

// At start-up the stored layout decides which file the stored lesson is.
TEST_F(PattachoteCatalogue, TheStartLoadsTheStoredLessonOfTheStoredLayout) {
    fixture::write("takorin.fon", fixture::solid_font());
    struct Case {
        uint8_t layout;
        bool patt_missing;
        const char* file;
    };
    const Case cases[] = {
        {0, false, "07trpatt.txt"}, {0, true, "07trthai.txt"}, {1, false, "07trthai.txt"}};
    for (const Case& c : cases) {
        fixture::write("takorin.set", fixture::Bytes{c.layout, 1, 14, 15, 11, 8, 6});
        if (c.patt_missing) std::remove("07trpatt.txt");
        vgaset();
        Read_font();
        EXPECT_STREQ(lesson.file_name, c.file) << int{c.layout} << c.patt_missing;
    }
}

} // namespace
