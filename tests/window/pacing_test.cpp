// window-pacing: the window's waits (platform/sdl/pacing.cpp) held to a plain policy of this
// test's own that wakes on every tick of the PC clock and sleeps every delay at once. The whole
// program runs twice on a model of the window in virtual time, once under each policy, through a
// minute on each screen that changes by itself: the practice screen, the pause box, the F10 menu
// and the end-of-practice dialog. Both runs must show the same pictures in the same order,
// each at the same time or up to a frame later, never earlier, and sound the same tones
// likewise: what the program drew or sounded after its delays never comes before they have
// passed. Then a loop that redraws on every poll must see the keys pressed meanwhile.
//   window-pacing DATA
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/program.h"
#include "platform/sdl/pacing.h"
#include "platform/vga_memory.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr int64_t SECOND = 1000000;
// The local time of day at virtual time 0: 08:00:00.437, so that ticks, seconds and the
// program's steps do not line up by themselves.
constexpr int64_t CLOCK_START_MS = 946713600000 + 8 * 3600000 + 437;

// The stages of the run: from a virtual time, on a screen, opened by a keystroke (0: none,
// the screen opens by itself), with at least so many pictures shown while it lasts.
struct Stage {
    int64_t from;
    uint16_t key;
    const char* what;
    size_t pictures;
};
const Stage script[] = {
    {0, 0, "start-up and the help screen", 2},
    {1 * SECOND, 0x3920, "practice (Space closed the help screen)", 59},
    {61 * SECOND, 0x5200, "pause box (Ins)", 1},
    {121 * SECOND, 0x3920, "practice again (Space)", 1},
    {122 * SECOND, 0x4400, "F10 menu", 150},
    {182 * SECOND, 0x011B, "practice until the countdown ends (Esc)", 200},
    {418 * SECOND, 0, "end-of-practice dialog", 300},
};
constexpr int64_t RUN_END = 478 * SECOND; // a minute of the dialog, which opens at 417.6 s

// What the window showed and sounded, and when.
struct Event {
    int64_t at;
    uint64_t what; // a picture's hash, or a tone's frequency (bell: 1 << 32)
};

// A keystroke of the model's keyboard: when it is pressed.
struct Keystroke {
    int64_t at;
    uint16_t key;
};

struct Model {
    int64_t t = 0;
    std::vector<Keystroke> keys; // in order of time
    size_t next_key = 0;
    std::deque<uint16_t> buffer;
    bool graphics = false;
    bool redraw = false;
    uint64_t presented = 0;
    int64_t last_present = -pacing::FRAME_US;
    std::vector<vga::Cell> shown = std::vector<vga::Cell>(vga::PLANE_SIZE, 0);
    std::vector<Event> pictures, tones;
    long wakes = 0; // waits that let time pass
    const char* log = nullptr;
};
Model m;

uint64_t picture_hash() {
    uint64_t h = 1469598103934665603ull;
    for (vga::Cell c : m.shown) h = (h ^ c) * 1099511628211ull;
    return h;
}

bool pending() {
    return m.redraw || (m.graphics && vga::changes.count != m.presented);
}

bool same_picture() {
    return std::memcmp(vga::adapter.cell, m.shown.data(), sizeof vga::adapter.cell) == 0;
}

// As the window presents: at most once a frame, and a frame with nothing new shows nothing.
// True when it showed a new picture.
bool present_now() {
    bool shown = false;
    if (m.graphics) {
        if (!same_picture() || m.redraw) {
            std::copy(vga::adapter.cell, vga::adapter.cell + vga::PLANE_SIZE, m.shown.begin());
            m.pictures.push_back({m.t, picture_hash()});
            shown = true;
        }
    } else if (m.redraw || std::any_of(m.shown.begin(), m.shown.end(), [](auto c) { return c; })) {
        std::fill(m.shown.begin(), m.shown.end(), 0);
        m.pictures.push_back({m.t, picture_hash()});
        shown = true;
    }
    m.presented = vga::changes.count;
    m.redraw = false;
    m.last_present = m.t;
    return shown;
}

// When a pending present falls due, or -1.
int64_t present_due() {
    if (!pending()) return -1;
    if (m.t - m.last_present >= pacing::FRAME_US) return m.t;
    if (!m.redraw && m.graphics && same_picture()) {
        m.presented = vga::changes.count;
        return -1;
    }
    return m.last_present + pacing::FRAME_US;
}

[[noreturn]] void finish() {
    FILE* out = std::fopen(m.log, "w");
    if (!out) _exit(3);
    for (const Event& e : m.pictures)
        std::fprintf(out, "p %lld %llu\n", static_cast<long long>(e.at),
                     static_cast<unsigned long long>(e.what));
    for (const Event& e : m.tones)
        std::fprintf(out, "t %lld %llu\n", static_cast<long long>(e.at),
                     static_cast<unsigned long long>(e.what));
    std::fprintf(out, "w %ld 0\n", m.wakes);
    std::fclose(out);
    _exit(0);
}

} // namespace

namespace pacing {

int64_t host_now_us() {
    return m.t;
}

void host_wait(int64_t until, bool present) {
    for (;;) {
        if (present && pending() && m.t - m.last_present >= FRAME_US) present_now();
        if (m.t >= RUN_END) finish();
        const int64_t key_at = m.next_key < m.keys.size() ? m.keys[m.next_key].at : RUN_END;
        if (key_at <= m.t) {
            m.buffer.push_back(m.keys[m.next_key++].key);
            return;
        }
        if (m.t >= until) return;
        int64_t next = std::min({until, key_at, RUN_END});
        if (present)
            if (const int64_t due = present_due(); due >= 0) next = std::min(next, due);
        if (next > m.t) ++m.wakes;
        m.t = std::max(m.t, next);
    }
}

bool host_present() {
    return pending() && m.t - m.last_present >= FRAME_US && present_now();
}

bool host_picture_new() {
    if (!m.graphics || vga::changes.count == m.presented) return false;
    if (!same_picture()) return true;
    m.presented = vga::changes.count;
    return false;
}

int host_keys() {
    return static_cast<int>(m.buffer.size());
}

} // namespace pacing

namespace {

// The plain policy, the reference the window's waits are held to: every bare poll waits for
// the next tick of the PC clock, every delay is slept at once, and a tone or a key read waits
// for nothing.
namespace plain {

constexpr int64_t SLICE_US = 10000;     // a delay takes in events this often
constexpr int64_t KEY_WAIT_US = 100000; // and a blocking read

bool on = false;      // the program runs under the plain policy, not the window's
bool delayed = false; // the program has delayed since its last poll

bool poll() {
    if (std::exchange(delayed, false)) {
        pacing::host_wait(0, true);
        return pacing::host_keys() > 0;
    }
    pacing::host_present();
    if (pacing::host_keys() > 0) return true;
    const int64_t tick_us = int64_t{pacing::until_next_tick(backend::now_ms())} * 1000;
    pacing::host_wait(pacing::host_now_us() + tick_us, true);
    return pacing::host_keys() > 0;
}

void delay(unsigned ms) {
    delayed = true;
    const int64_t end = pacing::host_now_us() + int64_t{ms} * 1000;
    for (;;) {
        pacing::host_wait(0, false);
        pacing::host_present();
        const int64_t now = pacing::host_now_us();
        if (now >= end) return;
        pacing::host_wait(std::min(end, now + SLICE_US), true);
    }
}

void wait_for_key() {
    for (;;) {
        pacing::host_wait(0, false);
        if (pacing::host_keys() > 0) return;
        pacing::host_wait(pacing::host_now_us() + KEY_WAIT_US, true);
    }
}

} // namespace plain
} // namespace

// The program's machine, its waits under the policy of the run.
namespace backend {

bool open_display() {
    m.graphics = m.redraw = true;
    present_now();
    return true;
}

void close_display() {
    if (!m.graphics) return;
    m.graphics = false;
    present_now();
}

bool has_strip() {
    return false;
}

bool key_waiting() {
    return plain::on ? plain::poll() : pacing::poll();
}

uint16_t read_key() {
    if (plain::on) {
        plain::wait_for_key();
    } else {
        pacing::wait_for_key();
        pacing::key_read();
    }
    const uint16_t key = m.buffer.front();
    m.buffer.pop_front();
    return key;
}

uint8_t keyboard_flags() {
    return 0;
}

int64_t now_ms() {
    return CLOCK_START_MS + m.t / 1000;
}

int utc_offset_minutes() {
    return 0;
}

void sleep_ms(unsigned ms) {
    if (plain::on)
        plain::delay(ms);
    else
        pacing::delay(ms);
}

void speaker(unsigned hz) {
    if (!plain::on) pacing::before_sound();
    m.tones.push_back({m.t, hz});
}

void bell() {
    if (!plain::on) pacing::before_sound();
    m.tones.push_back({m.t, 1ull << 32});
}

void write_stdout(const char*, size_t) {}

bool file_readonly(const char*) {
    return false;
}

unsigned failing_allocation() {
    return 0;
}

void terminate(int) {
    finish();
}

} // namespace backend

namespace {

struct Run {
    std::vector<Event> pictures, tones;
    long long wakes = 0;
};

// Runs the program under one policy in a child process, in a fresh copy of DATA; its events
// are read back from the log it leaves.
Run run(bool plain_policy, const std::filesystem::path& data) {
    const std::filesystem::path dir = test_temp::fresh_dir(plain_policy ? "plain" : "paced");
    for (const auto& entry : std::filesystem::directory_iterator(data))
        if (entry.is_regular_file())
            std::filesystem::copy_file(entry.path(), dir / entry.path().filename());
    const std::string log = (dir / "events.log").string();
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(dir.c_str()) != 0) _exit(3);
        plain::on = plain_policy;
        m.log = log.c_str();
        for (const Stage& s : script)
            if (s.key) m.keys.push_back({s.from, s.key});
        backend::terminate(takorin_main());
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::printf("FAIL: the run under the %s policy ended with status %d\n",
                    plain_policy ? "plain" : "paced", status);
        std::exit(1);
    }
    Run r;
    FILE* in = std::fopen(log.c_str(), "r");
    char k = 0;
    long long at = 0;
    unsigned long long what = 0;
    while (in && std::fscanf(in, " %c %lld %llu", &k, &at, &what) == 3) {
        if (k == 'w')
            r.wakes = at;
        else
            (k == 'p' ? r.pictures : r.tones).push_back({at, what});
    }
    if (in) std::fclose(in);
    return r;
}

const Stage& stage_at(int64_t at) {
    const Stage* stage = &script[0];
    for (const Stage& s : script)
        if (s.from <= at) stage = &s;
    return *stage;
}

// The same events in the same order, each at the same time or up to a frame later. Prints the
// figures per stage; with CHECK_COUNTS each stage must have shown its least number of pictures.
int compare(const char* name, const std::vector<Event>& plain, const std::vector<Event>& paced,
            bool check_counts) {
    int failures = 0;
    if (plain.size() != paced.size()) {
        std::printf("FAIL: %zu %s under the plain policy, %zu paced\n", plain.size(), name,
                    paced.size());
        ++failures;
    }
    const size_t n = std::min(plain.size(), paced.size());
    for (const Stage& stage : script) {
        int64_t worst = 0;
        size_t count = 0, same_time = 0, early = 0;
        for (size_t i = 0; i < n; ++i) {
            if (&stage_at(plain[i].at) != &stage) continue;
            const int64_t apart = std::abs(plain[i].at - paced[i].at);
            ++count;
            same_time += apart == 0;
            early += paced[i].at < plain[i].at;
            worst = std::max(worst, apart);
            if (plain[i].what != paced[i].what || apart > pacing::FRAME_US ||
                paced[i].at < plain[i].at) {
                if (failures < 10)
                    std::printf("FAIL: %s %zu: plain %llu at %lld us, paced %llu at %lld us\n",
                                name, i, static_cast<unsigned long long>(plain[i].what),
                                static_cast<long long>(plain[i].at),
                                static_cast<unsigned long long>(paced[i].what),
                                static_cast<long long>(paced[i].at));
                ++failures;
            }
        }
        std::printf("  %-42s %5zu %s, %5zu at the same time, %zu early, worst %4.1f ms apart\n",
                    stage.what, count, name, same_time, early, static_cast<double>(worst) / 1000);
        if (check_counts && count < stage.pictures) {
            std::printf("FAIL: %s: %zu pictures, fewer than %zu\n", stage.what, count,
                        stage.pictures);
            ++failures;
        }
    }
    return failures;
}

// A loop that draws something new before every poll, as a screen that redraws while it
// waits for a key, with keys pressed at times of every phase of the PC clock's ticks: how
// long after its press each key was seen, under one policy. The plain policy sees each at
// once: its polls wait for the next tick and end with the key. The paced one comes back at
// once from the first poll after a change, so the time to the next tick passes in its
// second: that wait too must end with a key.
std::vector<int64_t> drawing_loop(bool plain_policy, int keystrokes) {
    m = Model{};
    for (int i = 0; i < keystrokes; ++i) m.keys.push_back({SECOND + i * 101300, 0x1C0D});
    pacing::pace = pacing::PaceState{};
    plain::on = plain_policy;
    plain::delayed = false;
    vga::reset();
    backend::open_display();
    std::vector<int64_t> late;
    for (int i = 0; late.size() < m.keys.size() && m.t < 30 * SECOND; ++i) {
        vga::store(i % vga::PLANE_SIZE, vga::ink_of(static_cast<uint8_t>(1 + i % 15)));
        if (!backend::key_waiting()) continue;
        late.push_back(m.t - m.keys[late.size()].at);
        backend::read_key();
    }
    return late;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: window-pacing DATA\n");
        return 2;
    }
    const std::filesystem::path data = std::filesystem::absolute(argv[1]);
    const Run plain = run(true, data);
    const Run paced = run(false, data);
    std::printf("pictures shown, the paced policy against the plain one:\n");
    int failures = compare("pictures", plain.pictures, paced.pictures, true);
    std::printf("tones:\n");
    failures += compare("tones", plain.tones, paced.tones, false);
    std::printf("waits that let time pass: %lld plain, %lld paced\n", plain.wakes, paced.wakes);
    // Plain, every key is seen at once; paced, those pressed in the second poll's wait (a
    // share of them, which a poll coming back at once after every change would make none),
    // and none later than the tick the first poll's return left to pass.
    constexpr int64_t TICK_US = 65536 * SECOND / 1193182 + 1;
    for (bool plain_policy : {true, false}) {
        constexpr size_t keys = 100;
        const std::vector<int64_t> late = drawing_loop(plain_policy, keys);
        const size_t at_once = static_cast<size_t>(std::count(late.begin(), late.end(), 0));
        const int64_t latest = late.empty() ? 0 : *std::max_element(late.begin(), late.end());
        std::printf("keys pressed while a screen redraws on every poll, %s: %zu of %zu seen "
                    "at once, the latest %.1f ms after\n",
                    plain_policy ? "plain" : "paced", at_once, keys,
                    static_cast<double>(latest) / 1000);
        if (late.size() < keys || at_once < (plain_policy ? keys : keys / 5) || latest > TICK_US) {
            std::printf("FAIL: the %s policy is slow to see keys while a screen redraws\n",
                        plain_policy ? "plain" : "paced");
            ++failures;
        }
    }
    if (failures) {
        std::printf("%d failures\n", failures);
        return 1;
    }
    std::printf("the same pictures and tones, each at its time or up to a frame later\n");
    return 0;
}
