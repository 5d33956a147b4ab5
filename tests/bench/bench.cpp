// takorin-bench: what the program's own work costs on the simulated PC, step by step, and
// how each step grows with the size of the lesson. Each figure is the difference of two
// whole runs of the program in this process (the cheapest of a few tries), one with the
// step and one without. Counted in instructions (user space) where the kernel lets us,
// otherwise in CPU time. The keyboard strip's line is what drawing the strip adds to a key
// on a machine that keeps one; nothing is shown here, so its share of a key with the
// picture sent is the window benchmark's (window_bench.sh).
//   takorin-bench DATA [--budget]
// With --budget it fails when a figure is over three times its goal or a step grows faster
// than the lesson.
#include "platform/program.h"
#include "platform/sim/sim.h"
#include "support/program.h"
#include "takorin/thai/thai_code.h"

#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace takorin;

namespace fs = std::filesystem;

namespace {

// Instructions in user space when the kernel allows counting them, else CPU nanoseconds.
class Counter {
  public:
    Counter() {
        perf_event_attr attr{};
        attr.type = PERF_TYPE_HARDWARE;
        attr.size = sizeof attr;
        attr.config = PERF_COUNT_HW_INSTRUCTIONS;
        attr.disabled = 1;
        attr.exclude_kernel = 1;
        attr.exclude_hv = 1;
        fd_ = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
    }
    ~Counter() {
        if (fd_ >= 0) close(fd_);
    }
    Counter(const Counter&) = delete;
    Counter& operator=(const Counter&) = delete;

    bool instructions() const { return fd_ >= 0; }
    const char* unit() const { return instructions() ? "instructions" : "ns of CPU"; }

    void start() {
        if (instructions()) {
            ioctl(fd_, PERF_EVENT_IOC_RESET, 0);
            ioctl(fd_, PERF_EVENT_IOC_ENABLE, 0);
        } else {
            begin_ = cpu_ns();
        }
    }
    double stop() {
        if (!instructions()) return static_cast<double>(cpu_ns() - begin_);
        ioctl(fd_, PERF_EVENT_IOC_DISABLE, 0);
        long long n = 0;
        if (read(fd_, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) return 0;
        return static_cast<double>(n);
    }

  private:
    static long long cpu_ns() {
        timespec ts{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
    }
    int fd_ = -1;
    long long begin_ = 0;
};

Counter counter;
// The start-up and its help screen run their course; Esc then leaves the help screen, and
// the keys after it are typed at once and read without virtual time passing.
const std::string START = "wait 3 Esc";
constexpr int TRIES = 7;
constexpr uint8_t FIRST_THAI = 0;     // 01trthai.txt
constexpr uint8_t FIRST_ENGLISH = 25; // 01tr_eng.txt

// The cost of one run of the program with the key script, in DIR, on a machine with the
// keyboard strip or without; the cheapest of TRIES.
double run(const fs::path& dir, const std::string& script, bool strip = false) {
    const fs::path home = fs::current_path();
    double best = 0;
    for (int i = 0; i < TRIES; ++i) {
        sim::reset();
        program::reset();
        sim::machine.exit_throws = true;
        sim::machine.echo_stdout = false;
        sim::machine.limit_ms = 2000; // the same after every script: the keys are read by then
        sim::machine.keyboard_strip = strip;
        std::string error;
        if (!sim::load_script(script, error)) {
            std::fprintf(stderr, "takorin-bench: %s\n", error.c_str());
            std::exit(2);
        }
        fs::current_path(dir);
        counter.start();
        try {
            takorin_main();
        } catch (const sim::Exit&) {}
        const double cost = counter.stop();
        fs::current_path(home);
        best = i == 0 ? cost : std::min(best, cost);
    }
    return best;
}

// A run directory: the delivered files, lesson NUMBER stored as current, and (when not
// empty) the first English lesson's text replaced.
fs::path stage(const fs::path& data, const fs::path& root, const std::string& name,
               const std::string& lesson, uint8_t number = FIRST_ENGLISH) {
    const fs::path dir = root / name;
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), dir / entry.path().filename());
    std::fstream set(dir / "takorin.set", std::ios::in | std::ios::out | std::ios::binary);
    set.seekp(6);
    set.put(static_cast<char>(number));
    if (!lesson.empty()) std::ofstream(dir / "01tr_eng.txt", std::ios::binary) << lesson;
    return dir;
}

// A lesson of the given number of lines, or of lines up to `bytes` bytes.
std::string lesson_text(size_t lines, size_t bytes = 0) {
    const std::string line = "asdf jkl; fj\r\n";
    std::string text;
    while (bytes ? text.size() + line.size() <= bytes : lines-- > 0) text += line;
    return text;
}

// The lesson's characters as the learner types them (line ends come by themselves).
std::string typed(const std::string& lesson, size_t count) {
    std::string keys;
    for (char c : lesson)
        if (c != '\r' && c != '\n' && keys.size() < count) keys += c;
    return keys;
}

// The keys that type a whole delivered lesson, Thai codes through the Kedmanee layout (the
// delivered settings' layout), but for its last key, which would end the run.
std::string lesson_keys(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string lesson{std::istreambuf_iterator<char>(in), {}};
    std::string keys;
    for (const char c : lesson) {
        const auto code = static_cast<uint8_t>(c);
        if (code == '\r' || code == '\n') continue;
        if (code < 0x80) {
            keys += c;
            continue;
        }
        for (int key = 0; key < 128; ++key)
            if (Kasam[key] == code) {
                keys += static_cast<char>(key);
                break;
            }
    }
    if (!keys.empty()) keys.pop_back();
    return keys;
}

// A key script that types the characters: letters and digits as themselves, the rest by name.
std::string script_keys(const std::string& chars) {
    std::string s;
    for (char c : chars) {
        if (c == ' ')
            s += " Space";
        else
            s += std::string(" ") + c;
    }
    return s;
}

struct Steps {
    size_t bytes = 0;
    double key = 0, idle = 0, load = 0, selection = 0;
};

// Keys typed into each lesson (fewer where the lesson has fewer, its last one left out): a
// thousand stand out of the CPU time's wavering too.
constexpr size_t KEYS = 1000;
constexpr int REPEATS = 5;
constexpr int IDLE_SECONDS = 10;
constexpr int POLLS = IDLE_SECONDS * 1000 / static_cast<int>(sim::POLL_STEP_MS);

Steps measure(const fs::path& dir, const std::string& lesson) {
    Steps s;
    s.bytes = lesson.size();
    const std::string start = START;
    const double base = run(dir, start);
    const std::string text = typed(lesson, lesson.size());
    const std::string typing = text.substr(0, std::min(KEYS, text.size() - 1));
    s.key = (run(dir, start + script_keys(typing)) - base) / static_cast<double>(typing.size());
    s.idle = (run(dir, start + " wait " + std::to_string(IDLE_SECONDS)) - base) / POLLS;
    // Screens and loads a few times over in one run, so that the difference stands out.
    auto times = [](const std::string& keys) {
        std::string all;
        for (int i = 0; i < REPEATS; ++i) all += keys;
        return all;
    };
    const double f4 = run(dir, start + times(" F4 Esc"));
    s.selection = (f4 - base) / REPEATS;
    s.load = (run(dir, start + times(" F4 Enter")) - f4) / REPEATS;
    return s;
}

std::string figure(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", v);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: takorin-bench DATA [--budget]\n");
        return 2;
    }
    const fs::path data = fs::absolute(argv[1]);
    const bool budget = argc > 2 && std::string(argv[2]) == "--budget";
    char pattern[] = "/tmp/takorin-bench-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("takorin-bench: mkdtemp");
        return 2;
    }
    const fs::path root = pattern;

    // A whole delivered lesson typed, in each language.
    struct Whole {
        const char* file;
        uint8_t number;
        size_t keys = 0;
        double per_key = 0, strip_per_key = 0; // the program's own; the strip's beside it
    };
    Whole wholes[] = {{"01tr_eng.txt", FIRST_ENGLISH}, {"01trthai.txt", FIRST_THAI}};
    for (Whole& w : wholes) {
        const fs::path dir = stage(data, root, std::string("whole ") + w.file, "", w.number);
        const std::string keys = lesson_keys(data / w.file);
        const double base = run(dir, "Esc");
        w.keys = keys.size();
        w.per_key = (run(dir, "Esc" + script_keys(keys)) - base) / static_cast<double>(w.keys);
        const double strip_base = run(dir, "Esc", true);
        w.strip_per_key =
            (run(dir, "Esc" + script_keys(keys), true) - strip_base) / static_cast<double>(w.keys) -
            w.per_key;
    }

    struct Size {
        const char* name;
        std::string text;
    };
    const Size sizes[] = {{"10 lines", lesson_text(10)},
                          {"100 lines", lesson_text(100)},
                          {"1,000 lines", lesson_text(1000)},
                          {"65,534 bytes", lesson_text(0, 65534)}};
    std::vector<Steps> steps;
    for (const Size& size : sizes)
        steps.push_back(measure(stage(data, root, size.name, size.text), size.text));
    fs::remove_all(root);

    std::printf("takorin on the simulated PC, in %s (cheapest of %d runs)\n\n", counter.unit(),
                TRIES);
    std::printf("| %-44s | %12s |\n", "step", counter.unit());
    std::printf("| %-44s | %12s |\n", "----", "----");
    for (const Whole& w : wholes) {
        std::printf("| %-44s | %12s |\n",
                    ("typed key, whole lesson " + std::string(w.file) + " (" +
                     std::to_string(w.keys) + " keys)")
                        .c_str(),
                    figure(w.per_key).c_str());
        char share[64];
        std::snprintf(share, sizeof share, "  the keyboard strip drawn too (%+.0f %%)",
                      w.per_key > 0 ? 100 * w.strip_per_key / w.per_key : 0.0);
        std::printf("| %-44s | %12s |\n", share, figure(w.strip_per_key).c_str());
    }
    std::printf("\n| %-14s | %8s | %12s | %12s | %12s | %12s |\n", "lesson", "bytes", "typed key",
                "idle step", "lesson load", "F4 screen");
    std::printf("| %-14s | %8s | %12s | %12s | %12s | %12s |\n", "----", "----", "----", "----",
                "----", "----");
    for (size_t i = 0; i < steps.size(); ++i)
        std::printf("| %-14s | %8zu | %12s | %12s | %12s | %12s |\n", sizes[i].name, steps[i].bytes,
                    figure(steps[i].key).c_str(), figure(steps[i].idle).c_str(),
                    figure(steps[i].load).c_str(), figure(steps[i].selection).c_str());

    if (!budget) return 0;
    int failures = 0;
    auto check = [&](bool ok, const std::string& what) {
        if (ok) return;
        std::printf("FAIL: %s\n", what.c_str());
        ++failures;
    };
    // A key is to cost under 50,000 instructions, line advances included: the budget is
    // three times that. In CPU time it is taken at one instruction a nanosecond.
    const double key_budget = 3 * 50000;
    for (const Whole& w : wholes)
        check(w.per_key <= key_budget,
              std::string("a typed key of ") + w.file + " costs over " + figure(key_budget));
    const Steps& small = steps.front();
    const Steps& big = steps.back();
    const Steps& mid = steps[2];
    const double growth = static_cast<double>(big.bytes) / static_cast<double>(mid.bytes);
    // A key does not depend on the lesson's size; the rest grow at most with it. CPU time
    // of runs this short wavers by a millisecond or two on a busy machine: the margins
    // take that in (counted instructions hardly waver).
    const double wobble = counter.instructions() ? 1.0 : 5e6;
    auto at_least = [](double v) { return std::max(v, 0.0); };
    // A load or a screen may cost a few keys' worth more than its share, whatever a key costs.
    const double step_margin = 3 * 350000;
    check(big.key <= 3 * at_least(small.key) + key_budget / 10 + wobble / 100,
          "a typed key grows with the lesson");
    check(big.idle <= 3 * at_least(small.idle) + 1000 + wobble / POLLS,
          "an idle step grows with the lesson");
    check(big.load <= 3 * growth * at_least(mid.load) + step_margin + wobble / REPEATS,
          "a lesson load grows faster than the lesson");
    check(big.selection <= 3 * growth * at_least(mid.selection) + step_margin + wobble / REPEATS,
          "the F4 screen grows faster than the lesson");
    return failures ? 1 : 0;
}
