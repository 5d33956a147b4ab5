// The learner's folder and the installed data behind it: what is only read falls back to the
// installed copy, everything written stays in the learner's folder.
#include "platform/data_dirs.h"
#include "platform/files.h"
#include "platform/sim/sim.h"
#include "support/runner.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Sets or clears an environment variable for one test.
class Env {
  public:
    // An empty optional clears the variable, while an empty string sets it to an empty value. Only
    // the pointer to the name is kept, so the name must outlive the object; the tests pass string
    // literals.
    Env(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied into a string before anything is changed, because the text
        // getenv points to may not survive the setenv or unsetenv below.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // Puts back what the constructor found, and removes the variable if it was not set before.
    // Objects for the same variable may nest, since they are destroyed in reverse order.
    ~Env() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// Reads a whole file through the dos_ calls. A failed open gives "(none)", so that it differs from
// an empty file, which gives an empty string.
std::string read_dos(const char* name, const char* mode) {
    DOSFILE* f = dos_fopen(name, mode);
    if (!f) return "(none)";
    std::string text;
    for (int c; (c = dos_fgetc(f)) >= 0;) text += static_cast<char>(c);
    dos_fclose(f);
    return text;
}

class DataDirs : public ::testing::Test {
  protected:
    void SetUp() override {
        sim::reset(); // the simulated PC's files: none read-only
        // The working folder and data_dirs::dirs belong to the whole process, so the folder is
        // noted before it changes and TearDown restores it.
        home_ = fs::current_path();
        installed_ = test_temp::fresh_dir("installed");
        learner_ = test_temp::fresh_dir("learner");
        std::ofstream(installed_ / "lesson.txt") << "installed";
        std::ofstream(installed_ / "takorin.set") << "default";
        fs::create_directory(installed_ / "dir.txt");
        data_dirs::dirs.installed = installed_.string();
        // From here on a bare file name means the learner's folder, which starts empty; the
        // installed folder is reached only through dirs.
        fs::current_path(learner_);
    }
    void TearDown() override {
        data_dirs::dirs = {};
        fs::current_path(home_);
    }
    fs::path home_, installed_, learner_;
};

TEST_F(DataDirs, AFileOnlyReadComesFromTheLearnerOrTheInstalled) {
    EXPECT_EQ(read_dos("lesson.txt", "rb"), "installed");
    std::ofstream(learner_ / "lesson.txt") << "teacher's own";
    EXPECT_EQ(read_dos("lesson.txt", "rb"), "teacher's own");
    EXPECT_EQ(read_dos("missing.txt", "rb"), "(none)");
    EXPECT_EQ(read_dos("dir.txt", "rb"), "(none)");
    // The two folders are neighbours, so this path does lead to an existing file; it is still
    // refused, unlike the bare name.
    EXPECT_EQ(read_dos("../installed/lesson.txt", "rb"), "(none)");
}

// A file the program cannot read says why: one in neither folder names both (the home
// folder as ~), and what is no plain file is named by its kind, in either folder.
TEST_F(DataDirs, AFileThatCannotBeReadSaysWhereAndWhy) {
    // Opening a named pipe for reading normally waits for a writer, and there is none here, so a
    // plain open would hang the test.
    ASSERT_EQ(mkfifo((installed_ / "pipe.txt").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((learner_ / "mine.txt").c_str(), 0600), 0);
    // HOME becomes the common parent of both folders, which is why the expected message can
    // shorten them to ~/learner and ~/installed.
    Env home("HOME", learner_.parent_path().string());
    struct Case {
        const char* name;
        std::string cause;
    };
    const Case cases[] = {
        {"missing.txt", "not in ~/learner or ~/installed"},
        {"dir.txt", "dir.txt is a directory"},
        {"pipe.txt", "pipe.txt is a named pipe, not a plain file"},
        {"mine.txt", "mine.txt is a named pipe, not a plain file"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dos_fopen(c.name, "rb"), nullptr) << c.name;
        EXPECT_EQ(std::string(dos_cause()), c.cause) << c.name;
    }
}

TEST_F(DataDirs, WritesRenamesRemovalsNeverReachTheInstalledData) {
    EXPECT_EQ(read_dos("takorin.set", "r+b"), "(none)"); // an update open stays local
    DOSFILE* f = dos_fopen("takorin.tmp", "w+b");
    ASSERT_NE(f, nullptr);
    dos_fwrite("new", 1, 3, f);
    dos_fclose(f);
    // The usual way to save: write a temporary file, then rename it over the real name. The result
    // must land in the learner's folder and from then on hide the installed "default".
    EXPECT_EQ(dos_rename("takorin.tmp", "takorin.set"), 0);
    EXPECT_EQ(test_temp::read_file(learner_ / "takorin.set"), "new");
    EXPECT_EQ(read_dos("takorin.set", "rb"), "new");
    // At this point lesson.txt exists only in the installed folder, so removing or renaming it has
    // to fail.
    EXPECT_NE(dos_remove("lesson.txt"), 0);
    EXPECT_EQ(dos_rename("lesson.txt", "other.txt"), -1);
    f = dos_fopen("lesson.txt", "ab");
    ASSERT_NE(f, nullptr);
    dos_fclose(f);
    // Read by full path and not with read_dos, which could answer with the learner's copy and hide
    // a change to the installed one.
    EXPECT_EQ(test_temp::read_file(installed_ / "lesson.txt"), "installed");
    EXPECT_EQ(test_temp::read_file(installed_ / "takorin.set"), "default");
}

TEST(LearnerDir, FollowsXdgDataHomeOrTheHomeFolder) {
    struct Case {
        std::optional<std::string> xdg, home;
        std::string expected;
    };
    const Case cases[] = {
        {"/x/data", "/home/u", "/x/data/takorin"},
        {std::nullopt, "/home/u", "/home/u/.local/share/takorin"},
        {"", "/home/u", "/home/u/.local/share/takorin"},
        {"relative", "/home/u", "/home/u/.local/share/takorin"}, // ignored, as XDG says
        {std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        // Both variables are set anew for each case and restored at the end of the pass, so no
        // case sees the values of the one before.
        Env xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        EXPECT_EQ(data_dirs::learner_dir(), c.expected) << c.xdg.value_or("(unset)");
    }
}

TEST(LearnerDir, EnterCreatesItPrivateAndStartsInIt) {
    const fs::path here = fs::current_path();
    const fs::path base = test_temp::fresh_dir("enter");
    // Neither a nor a/b exists yet, so enter has to create three levels: a, a/b and a/b/takorin.
    Env xdg("XDG_DATA_HOME", (base / "a/b").string()), data("TAKORIN_DATA_DIR", "/opt/t");
    std::string error;
    ASSERT_TRUE(data_dirs::enter(error)) << error;
    EXPECT_EQ(fs::current_path(), base / "a/b/takorin");
    EXPECT_EQ(data_dirs::dirs.installed, "/opt/t");
    for (const fs::path& made : {base / "a", base / "a/b", base / "a/b/takorin"}) {
        struct stat st {};
        ASSERT_EQ(stat(made.c_str(), &st), 0);
        // The mask drops the file type bits and leaves the permissions: 0700, open to the owner
        // alone, on the parents as well as the last folder.
        EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
    }
    // Undoes what the successful enter changed, so that the last check can show that a failed one
    // leaves the working folder as it was.
    fs::current_path(here);
    data_dirs::dirs = {};

    // A plain file stands where a parent folder is needed, so takorin cannot be created below it,
    // whatever rights the user has.
    std::ofstream(base / "file") << "x";
    Env blocked("XDG_DATA_HOME", (base / "file").string());
    EXPECT_FALSE(data_dirs::enter(error));
    EXPECT_NE(error.find("file/takorin"), std::string::npos) << error;
    EXPECT_EQ(fs::current_path(), here);
}

// A relative TAKORIN_DATA_DIR (data, from the source folder) means the folder where it was
// given, though the program then works in the learner's folder.
TEST(LearnerDir, ARelativeDataDirIsTakenWhereItWasGiven) {
    const fs::path here = fs::current_path();
    const fs::path base = test_temp::fresh_dir("relative");
    fs::current_path(base);
    Env xdg("XDG_DATA_HOME", (base / "home").string()), data("TAKORIN_DATA_DIR", "data");
    std::string error;
    const bool entered = data_dirs::enter(error);
    // Goes back before the assertion, because a failed ASSERT returns at once and would leave
    // later tests in the wrong folder.
    fs::current_path(here);
    ASSERT_TRUE(entered) << error;
    EXPECT_EQ(data_dirs::dirs.installed, (base / "data").string());
    data_dirs::dirs = {};
}

TEST(InstalledDir, IsShareTakorinBesideTheProgramsBin) {
    // Cleared so that a value from the surrounding environment cannot stand in for the path worked
    // out from the program's place.
    Env data("TAKORIN_DATA_DIR", std::nullopt);
    const fs::path exe = fs::read_symlink("/proc/self/exe");
    // Compared as text, with the ".." left in: a program in /usr/bin gives
    // /usr/bin/../share/takorin.
    EXPECT_EQ(data_dirs::installed_dir(), exe.parent_path().string() + "/../share/takorin");
}

} // namespace
