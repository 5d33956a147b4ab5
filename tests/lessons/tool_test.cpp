// takorin-lesson as a teacher runs it: the files it writes, its messages and exit codes.
#include "lessons/delivered.h"
#include "lessons/lesson_folder.h"
#include "support/runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Inputs and outputs live in LessonFolder's own directory, so a test starts with no files there
// and may name them as it likes. The two helpers cover the common runs: encode goes from in.txt to
// out.txt, check judges lesson.txt, both with the delivered font named outright. Tests that need
// other paths, options or several files build the arguments themselves and call run or
// runner::shell.
class Tool : public LessonFolder {
  protected:
    // The tool with the delivered font; its exit status and everything it printed.
    runner::Result run(const std::string& args) const {
        // The arguments pass through a shell, which is why the helpers put paths in single quotes.
        return runner::shell(std::string(TAKORIN_LESSON) + " " + args);
    }
    runner::Result encode(const std::string& text) const {
        // The stream inside write is a temporary, closed when its statement ends, so the whole
        // input is on disk before the tool starts.
        write("in.txt", text);
        return run("encode --font '" + delivered::font_path() + "' '" + path("in.txt") + "' '" +
                   path("out.txt") + "'");
    }
    runner::Result check(const std::string& bytes) const {
        // Written byte for byte: CR LF, or a lack of it, is part of what check is asked to judge.
        write("lesson.txt", bytes);
        return run("check --font '" + delivered::font_path() + "' '" + path("lesson.txt") + "'");
    }
};

TEST_F(Tool, EncodeMakesThaiCodeCrLfLinesAndDecodeGivesThemBack) {
    // A BOM, CR LF and LF line ends, and a last line without one.
    const runner::Result r = encode("\xEF\xBB\xBF"
                                    "น้ำ ดี\r\nabc\nเก่ง");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "");
    // The BOM is gone, both kinds of line end come out as CR LF, and the unended last line gains
    // one. Thai becomes one byte a character: น้ำ is B7 E1 CF, the tone mark before ำ as in the
    // input.
    EXPECT_EQ(read("out.txt"), "\xB7\xE1\xCF\x20\xB2\xDA\r\nabc\r\n\xD0\xA1\xE0\xA5\r\n");

    const runner::Result back = run("decode '" + path("out.txt") + "'");
    EXPECT_EQ(back.status, 0);
    // Decoding is not an exact inverse: it prints plain LF line ends and no BOM, whatever the
    // first input had.
    EXPECT_EQ(back.out, "น้ำ ดี\nabc\nเก่ง\n");
}

TEST_F(Tool, CharacterWithoutAPlaceStopsEncodeAtItsLineAndColumn) {
    const runner::Result r = encode("ok\nกฃข\n");
    EXPECT_EQ(r.status, 1);
    // The column counts characters, not bytes: ฃ is second in its line although the ก before it
    // takes three bytes in UTF-8.
    EXPECT_NE(r.out.find(path("in.txt") + ":2:2: error: character U+0E03 (ฃ)"), std::string::npos)
        << r.out;
    EXPECT_FALSE(fs::exists(path("out.txt")));
}

// An input and what the tool says of it: MESSAGE after the file's path, and ALSO anywhere
// (where a message's column depends on the font).
struct Said {
    // The default for also is found in any output, so a case that leaves it out is judged by its
    // message alone.
    std::string input, message, also = "";
};

// What the run R says of the file at PATH, as the case C has it.
void expect_said(const runner::Result& r, const std::string& path, const Said& c) {
    // Path and message are searched for as one string, so the position must follow the file's name
    // directly.
    EXPECT_NE(r.out.find(path + c.message), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(c.also), std::string::npos) << r.out;
}

TEST_F(Tool, EncodeWarnsAndStillWrites) {
    // Columns count marks as characters of their own: in the last case ก, its vowel, the space and
    // ฐ are 1 to 4, which puts the vowel under ฐ at 5.
    const Said cases[] = {
        {"ok\n" + std::string(30, 'm') + "\n", ":2:", ": warning: too long"},
        {"\xE0\xB9\x88ก\n", ":1:1: warning: mark U+0E48 (\xE0\xB9\x88) follows no base"},
        {"ก \xE0\xB8\xB5\n", ":1:3: warning: mark U+0E35"},
        {"a\n\nb\n", ":2: warning: empty line"},
        {"ab \n", ":1:3: warning: the line ends in a space"},
        {"a`b\n", ":1:2: warning: the grave accent"},
        {"ฎุ ฐู\n", ":1:2: warning: mark U+0E38 (\xE0\xB8\xB8) under U+0E0E (ฎ) runs into"},
        {"กุ ฐู\n", ":1:5: warning: mark U+0E39 (\xE0\xB8\xB9) under U+0E10 (ฐ)"},
    };
    for (const Said& c : cases) {
        const runner::Result r = encode(c.input);
        EXPECT_EQ(r.status, 0) << c.input;
        expect_said(r, path("in.txt"), c);
        EXPECT_TRUE(fs::exists(path("out.txt"))) << c.input;
        // Without this the next case would find the output of the one before and pass even if
        // nothing was written.
        fs::remove(path("out.txt"));
    }
}

TEST_F(Tool, CheckFailsABadFileAndSaysWhy) {
    const Said cases[] = {
        {"ab\ncd\r\n", ":1:3: error: LF without CR"},
        {"ab\rcd\r\n", ":1:3: error: CR without LF"},
        {"ab\r\ncd", ":2: error: the last line has no CR LF"},
        {"a\x80"
         "b\r\n",
         ":1:2: error: byte 0x80 stands for no character"},
        {"\xA1\xCD\r\n", ":1:2: error: byte 0xCD"},
        {"a\tb\r\n", ":1:2: warning: control character 0x09"},
        {"\xE0\xA1\r\n", ":1:1: warning: mark U+0E48"},
        {std::string(30, 'm') + "\r\n", ":1:", ": warning: too long"},
        {"", ": error: the lesson is empty"},
    };
    for (const Said& c : cases) {
        const runner::Result r = check(c.input);
        // Check is stricter than encode: the cases that only draw a warning, such as the tab or
        // the line of 30 m, also end with status 1, where encode warns and exits with 0.
        EXPECT_EQ(r.status, 1) << r.out;
        expect_said(r, path("lesson.txt"), c);
    }
}

TEST_F(Tool, CheckSaysOkPerGoodFileAndFailsIfAnyIsBad) {
    write("good.txt", "\xA1\xCE\r\nab\r\n");
    write("bad.txt", "ab");
    const std::string font = " --font '" + delivered::font_path() + "' ";
    runner::Result r = run("check" + font + "'" + path("good.txt") + "'");
    EXPECT_EQ(r.status, 0);
    // The whole output is compared, so a good file yields this one line and no warning.
    EXPECT_EQ(r.out, path("good.txt") + ": OK, 2 lines\n");

    r = run("check" + font + "'" + path("good.txt") + "' '" + path("bad.txt") + "'");
    // One status covers the whole run: the bad file decides it, while the good one still gets its
    // OK.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(path("good.txt") + ": OK"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(path("bad.txt") + ":1: error"), std::string::npos) << r.out;
}

TEST_F(Tool, FontIsFoundBesideTheLessonOrNamed) {
    write("lesson.txt", "ab\r\n");
    fs::copy_file(delivered::font_path(), path("takorin.fon"));
    // Left empty, so the font named below does not exist.
    fs::create_directory(path("other"));
    EXPECT_EQ(run("check '" + path("lesson.txt") + "'").status, 0);
    // The lesson still has a usable font beside it; a named font that cannot be read is an error
    // all the same, not a reason to fall back on that one.
    const runner::Result r =
        run("check --font '" + path("other/takorin.fon") + "' '" + path("lesson.txt") + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("cannot read the font file"), std::string::npos) << r.out;
}

TEST_F(Tool, CheckPassesTheDeliveredLessons) {
    // No --font here: the delivered font lies in the same directory as the lessons and is found
    // there.
    std::string args = "check";
    for (const std::string& name : delivered::names())
        args += " '" + delivered::lesson_path(name) + "'";
    const runner::Result r = run(args);
    EXPECT_EQ(r.status, 0) << r.out;
    // One line of output per lesson, 75 in all; a warning on a line of its own would upset the
    // count even if the status were 0.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'),
              static_cast<long>(delivered::names().size()))
        << r.out;
}

// An existing lesson is replaced in one step, as the program replaces its settings: its
// permissions stay, a link stays a link to the new lesson, and no temporary is left; a
// write that fails (here at the file size limit) leaves the old lesson whole.
TEST_F(Tool, EncodeReplacesALessonAndAFailureLeavesItWhole) {
    write("out.txt", "old\r\n");
    fs::permissions(path("out.txt"), fs::perms(0640));
    // The target is relative, so it is resolved from the link's own directory and leads to the
    // out.txt beside it.
    fs::create_symlink("out.txt", path("link.txt"));
    write("in.txt", "new\n");
    const std::string args = "encode --font '" + delivered::font_path() + "' '" + path("in.txt") +
                             "' '" + path("link.txt") + "'";
    // A limit of 0 makes the first byte written to a file fail. It is set in a bash of its own, so
    // the second run is free of it, and exec makes the tool's status the one returned. Going over
    // the limit raises SIGXFSZ, which by default ends a process; status 1 with a message therefore
    // requires the tool to get the write error instead.
    runner::Result r = runner::shell("bash -c \"ulimit -f 0; exec " + std::string(TAKORIN_LESSON) +
                                     " " + args + "\"");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("cannot write " + path("link.txt") + ": File too large"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(read("out.txt"), "old\r\n");

    r = run(args);
    EXPECT_EQ(r.status, 0) << r.out;
    // Read by the target's name, not the link's: the new text has to arrive in the file the link
    // points to.
    EXPECT_EQ(read("out.txt"), "new\r\n");
    EXPECT_TRUE(fs::is_symlink(path("link.txt")));
    EXPECT_EQ(fs::status(path("out.txt")).permissions(), fs::perms(0640));
    // Counted after both runs, so a temporary left by the failed one would show here as well.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 3); // in, out, link
}

// What is not a regular file is never read from nor written over: a plain error with
// status 1, at once (a pipe or /dev/zero would otherwise be read without end), and what
// was in the output's place stays.
TEST_F(Tool, WhatIsNoRegularFileIsAPlainErrorAndStays) {
    fs::create_directory(path("dir"));
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
    // A link to a device has to be judged by what it leads to, unlike the link to a regular file,
    // which encode accepts.
    fs::create_symlink("/dev/null", path("null"));
    write("in.txt", "ab\n");
    write("lesson.txt", "ab\r\n");
    const std::string font = "--font '" + delivered::font_path() + "' ";
    struct Case {
        std::string args, says;
    };
    const Case cases[] = {
        {"check " + font + path("dir"),
         path("dir") + ": error: cannot read the file: it is a directory"},
        {"check " + font + path("fifo"),
         "cannot read the file: it is a named pipe, not a regular file"},
        {"check --font " + path("dir") + " " + path("lesson.txt"),
         "cannot read the font file " + path("dir") + ": it is a directory"},
        {"decode /dev/zero", "cannot read /dev/zero: it is a device, not a regular file"},
        {"decode " + path("fifo"), "cannot read " + path("fifo") + ": it is a named pipe"},
        {"encode " + font + path("dir") + " " + path("out.txt"),
         "cannot read " + path("dir") + ": it is a directory"},
        {"encode " + font + path("in.txt") + " " + path("dir"),
         "cannot write " + path("dir") + ": it is a directory"},
        {"encode " + font + path("in.txt") + " " + path("fifo"),
         "cannot write " + path("fifo") + ": it is a named pipe, not a regular file"},
        {"encode " + font + path("in.txt") + " " + path("null"),
         "cannot write " + path("null") + ": it is a device, not a regular file"},
    };
    for (const Case& c : cases) {
        // Opening a pipe with nobody at its other end blocks, and /dev/zero never ends. Should the
        // tool hang, timeout stops it and returns 124, so the case fails instead of stalling the
        // tests.
        const runner::Result r =
            runner::shell("timeout 20 " + std::string(TAKORIN_LESSON) + " " + c.args);
        EXPECT_EQ(r.status, 1) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    }
    EXPECT_TRUE(fs::is_directory(path("dir")));
    EXPECT_TRUE(fs::is_fifo(path("fifo")));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // Two encode cases name things other than out.txt as output and one has a directory as input;
    // none may leave this file behind.
    EXPECT_FALSE(fs::exists(path("out.txt")));
}

// The program takes lessons below 65535 bytes and none that is empty; the tool holds both
// encode and check to that, and says so.
TEST_F(Tool, TheProgramsLimitsOnALessonAreApplied) {
    // Gives n lines of five bytes, then the tail, so sizes can be set to the byte: 13106 lines are
    // 65530 bytes, and the four of "ab" with CR LF make 65534, the largest size accepted.
    auto lines = [](int n, const std::string& tail) {
        std::string text;
        for (int i = 0; i < n; ++i) text += "abc\r\n";
        return text + tail;
    };
    const std::string too_large = "error: lesson file too large";
    struct Case {
        std::string file;
        int status;
        std::string says;
    };
    const Case checks[] = {
        {lines(13106, "ab\r\n"), 0, ": OK, 13107 lines"}, // 65534 bytes
        {lines(13107, ""), 1, too_large + ": 65535 bytes, the program takes at most 65534"},
        {lines(56000, ""), 1, too_large + ": 280000 bytes"},
        {"", 1, "error: the lesson is empty"},
    };
    for (const Case& c : checks) {
        const runner::Result r = check(c.file);
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    }
    // The limit applies to the lesson as it would be written, not to the input: 65533 letters and
    // an LF are 65534 bytes, but the LF becomes CR LF and makes 65535. A BOM alone counts as
    // empty, since nothing is left once it is dropped.
    const Case encodes[] = {
        {std::string(65535 - 2, 'a') + "\n", 1, too_large + ": 65535 bytes"},
        {"", 1, "error: the lesson is empty"},
        {"\xEF\xBB\xBF", 1, "error: the lesson is empty"},
    };
    for (const Case& c : encodes) {
        const runner::Result r = encode(c.file);
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("out.txt not written"), std::string::npos) << r.out;
        // No case here may create the file, so unlike the warning cases there is nothing to remove
        // between runs.
        EXPECT_FALSE(fs::exists(path("out.txt")));
    }
}

TEST_F(Tool, BadUsageExitsWithTwo) {
    // In order: no command, an unknown one, too few or too many files, --font without its value,
    // and an unknown option. The test creates none of the files named.
    for (const char* args : {"", "frobnicate x", "encode only-one.txt", "decode", "decode a b",
                             "check", "check --font", "check --fast x.txt"}) {
        const runner::Result r = run(args);
        // Status 2 keeps a wrong command line apart from 1, which the tests above expect for a bad
        // lesson or a file that cannot be read or written.
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.out.find("usage: takorin-lesson"), std::string::npos) << args;
    }
}

} // namespace
