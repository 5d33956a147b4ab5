// Two copies of the program saving into one learner's folder at once, each a process of
// its own, one held at a step of its save while the other saves: neither loses the other's
// change, and neither reports success for a record that is not in the file.
#include "loaders/fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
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

} // namespace
