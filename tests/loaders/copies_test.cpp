// Two copies of the program saving into one learner's folder at once, each a process of
// its own, one held at a step of its save while the other saves: neither loses the other's
// change, and neither reports success for a record that is not in the file.
#include "loaders/fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <thread>

namespace {

using fixture::Bytes;

// Where a copy is held, and for how long; set in the copy's own process.
struct Hold {
    const char* step = nullptr;
    int ms = 0;
};
Hold hold;

void held(const char* step) {
    if (hold.step && std::strcmp(step, hold.step) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(hold.ms));
}

struct Copy {
    int start_ms;                // after the first copy started
    Hold hold;                   // where its save is held
    std::function<void()> saves; // what it stores
};

// Runs each copy in a process of its own; returns their exit statuses (0: stored).
std::vector<int> run_copies(const std::vector<Copy>& copies) {
    std::vector<pid_t> pids;
    for (const Copy& c : copies) {
        const pid_t pid = fork();
        if (pid == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(c.start_ms));
            fixture::fresh_machine();
            hold = c.hold;
            dos_set_step_hook(held);
            int status = 0;
            try {
                c.saves();
            } catch (const sim::Exit& e) { status = e.status; }
            _exit(status);
        }
        pids.push_back(pid);
    }
    std::vector<int> statuses;
    for (pid_t pid : pids) {
        // A copy that never gets the lock would hang the test: it is ended after a while.
        int status = -1;
        for (int tries = 0; tries < 2000 && waitpid(pid, &status, WNOHANG) == 0; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (waitpid(pid, &status, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        statuses.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    return statuses;
}

class Copies : public fixture::Scratch {};

const Bytes learners = {1, 0, 10, 12, 3, 4, 17}; // sound off, colours of the learner's own

// The first copy is slow to flush its record; the second starts its save meanwhile and is
// held with its temporary made and still empty. With one shared temporary name the first
// renamed the second's empty file over the record, and the learner's sound and colours
// became the defaults, both copies reporting success.
TEST_F(Copies, AnEmptyTemporaryNeverReplacesTheRecord) {
    fixture::write("takorin.set", learners);
    const auto statuses = run_copies({
        {0, {"syncing", 400}, [] { write_fileb(5); }},
        {100, {"created", 400}, [] { write_fileb(7); }},
    });
    EXPECT_EQ(statuses, (std::vector<int>{0, 0}));
    EXPECT_EQ(fixture::read("takorin.set"), (Bytes{1, 0, 10, 12, 3, 4, 7}));   // the later one
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1); // no temporary
}

// The settings screen of one copy stores a layout change and is slow to flush it; the other
// copy ends meanwhile and stores its lesson. Without the lock it read the record before the
// change reached the file and wrote it back without the change, both reporting success.
TEST_F(Copies, ALessonStoredMeanwhileKeepsTheOtherCopysSettings) {
    fixture::write("takorin.set", learners);
    const auto statuses = run_copies({
        {0,
         {"syncing", 400},
         [] {
             open_file();
             settings.kasam1 = 0; // Pattachote
             write_file(17);
         }},
        {100, {"syncing", 400}, [] { write_fileb(7); }},
    });
    EXPECT_EQ(statuses, (std::vector<int>{0, 0}));
    EXPECT_EQ(fixture::read("takorin.set"), (Bytes{0, 0, 10, 12, 3, 4, 7}));
}

// Both copies on the settings screen: B changes one setting and saves, then A changes
// another and saves. A once wrote all seven bytes as it had read them on opening, and B's
// change was gone; now each save writes only what its screen changed.
TEST_F(Copies, TwoSettingsScreensKeepEachOthersChange) {
    struct Case {
        const char* name;
        std::function<void()> a_changes, b_changes;
        Bytes after;
    };
    const Case cases[] = {
        {"A the layout, B the sound",
         [] { settings.kasam1 = 0; },
         [] { settings.soundon = 1; },
         {0, 1, 10, 12, 3, 4, 17}},
        {"A the letters' colour, B the model's",
         [] { settings.color1 = 7; },
         [] { settings.color2 = 2; },
         {1, 0, 15, 9, 3, 4, 17}},
        {"both the layout alike",
         [] { settings.kasam1 = 0; },
         [] { settings.kasam1 = 0; },
         {0, 0, 10, 12, 3, 4, 17}},
    };
    for (const Case& c : cases) {
        fixture::write("takorin.set", learners);
        const auto statuses = run_copies({
            {0,
             {},
             [&c] {
                 open_file();
                 std::this_thread::sleep_for(std::chrono::milliseconds(400)); // B saves now
                 c.a_changes();
                 write_file(17);
             }},
            {100,
             {},
             [&c] {
                 open_file();
                 c.b_changes();
                 write_file(7);
             }},
        });
        EXPECT_EQ(statuses, (std::vector<int>{0, 0})) << c.name;
        EXPECT_EQ(fixture::read("takorin.set"), c.after) << c.name;
    }
}

// A copy stopped inside its save (here held at the lock for 10 s) keeps the folder locked:
// the other copy's settings screen waits a few seconds, then saves without the lock and
// says so, instead of freezing for as long as the first is stopped. The first, going on,
// reads the record after it and keeps the change.
TEST_F(Copies, AStoppedCopyHoldsTheOtherBackAFewSecondsOnly) {
    fixture::write("takorin.set", learners);
    const auto statuses = run_copies({
        {0,
         {"locked", 10000},
         [] {
             write_fileb(5);
             std::ofstream("order", std::ios::app) << "A";
         }},
        {100,
         {},
         [] {
             open_file();
             settings.kasam1 = 0;
             write_file(7);
             const bool told =
                 sim::machine.stdout_text.find(
                     "Saved, not waiting for the other copy\n"
                     "another copy kept the folder locked for 5 seconds") != std::string::npos;
             std::ofstream("order", std::ios::app) << (told ? "B" : "b");
         }},
    });
    EXPECT_EQ(statuses, (std::vector<int>{0, 0}));
    EXPECT_EQ(fixture::read("order"), (Bytes{'B', 'A'})); // B told, and done before A
    EXPECT_EQ(fixture::read("takorin.set"), (Bytes{0, 0, 10, 12, 3, 4, 5}));
}

} // namespace
