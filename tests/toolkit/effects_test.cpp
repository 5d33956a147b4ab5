// The sound effects, from the speaker log of the simulated PC.
#include "platform/console.h"
#include "takorin/screen/effects.h"
#include "takorin/screen/keycaps.h"
#include "toolkit.h"

#include <functional>

using namespace takorin;

namespace {

using namespace toolkit_test;
using Effects = Screen;
using Log = std::vector<std::pair<long long, unsigned>>;

struct Tone {
    unsigned hz, ms;
};

// The log a run of tones leaves, starting at `t`: the speaker changes when the frequency
// does, and goes off at the end.
Log changes(const std::vector<Tone>& tones, long long t = 0) {
    Log log;
    unsigned last = 0;
    for (const Tone& tone : tones) {
        if (tone.hz != last) log.emplace_back(t, tone.hz);
        last = tone.hz;
        t += tone.ms;
    }
    log.emplace_back(t, 0);
    return log;
}

Log run(const std::function<void()>& effect) {
    start_sound_log();
    const long long start = sim::elapsed_ms();
    effect();
    Log log = sound_log();
    for (auto& entry : log) entry.first -= start;
    return log;
}

std::vector<Tone> repeat(int times, std::initializer_list<unsigned> run_hz, unsigned ms) {
    std::vector<Tone> tones;
    for (int i = 0; i < times; ++i)
        for (unsigned hz : run_hz) tones.push_back({hz, ms});
    return tones;
}

TEST_F(Effects, Arpeggios) {
    const Log falling = run(sound0);
    EXPECT_EQ(falling, changes(repeat(4, {2999, 2399, 1799, 1199, 599}, 13)));
    EXPECT_EQ(falling.back(), (std::pair<long long, unsigned>{260, 0}));
    const Log rising = run(sound1);
    EXPECT_EQ(rising, changes(repeat(4, {201, 251, 301, 351, 401, 451}, 14)));
    EXPECT_EQ(rising.back(), (std::pair<long long, unsigned>{336, 0}));
}

TEST_F(Effects, ExitTune) {
    std::vector<Tone> tones;
    for (unsigned k = 0; k < 10; ++k) {
        tones.push_back({700 - 35 * k, 20});
        tones.push_back({24500, 15 * k});
    }
    tones.insert(tones.end(), {{1050, 10}, {1050, 20}, {2250, 30}});
    const Log log = run([] { tsound(); });
    EXPECT_EQ(log, changes(tones));
    // The first pause is empty: 665 Hz follows 700 Hz after 20 ms.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], (std::pair<long long, unsigned>{0, 700}));
    EXPECT_EQ(log[2], (std::pair<long long, unsigned>{20, 665}));
    EXPECT_EQ(log.back(), (std::pair<long long, unsigned>{935, 0}));
}

// The clicks open with a sweep down through 999 tones that lasts a fixed 30 ms.
void expect_sweep_then(const Log& log, const std::vector<Tone>& tail) {
    ASSERT_GT(log.size(), 999u);
    for (unsigned i = 0; i < 999; ++i) {
        ASSERT_EQ(log[i].second, 35 * (1000 - i) + 7) << "tone " << i;
        ASSERT_LE(log[i].first, 30);
        if (i > 0) { ASSERT_GE(log[i].first, log[i - 1].first); }
    }
    EXPECT_EQ(log[0].first, 0);
    EXPECT_EQ(log[998], (std::pair<long long, unsigned>{30, 77}));
    // The tail begins with the sweep's last tone, 77 Hz, held on.
    Log rest(log.begin() + 999, log.end());
    Log expected = changes(tail, 30);
    expected.erase(expected.begin());
    EXPECT_EQ(rest, expected);
}

TEST_F(Effects, Clicks) {
    expect_sweep_then(run([] { sfire(); }), {{77, 10}, {405, 1}, {735, 5}});
    expect_sweep_then(run([] { sfire1(); }), {{77, 2}, {405, 1}, {735, 2}});
}

TEST_F(Effects, RaisedCapsClickAndPressedCapsAreSilent) {
    EXPECT_TRUE(run([] { foff(94, 421, 0, "ESC"); }).empty());
    EXPECT_TRUE(run([] { menuoff(334, 421); }).empty());
    const Log click = run([] { sfire1(); });
    EXPECT_EQ(run([] { fon(94, 421, 0, "ESC"); }), click);
    EXPECT_EQ(run([] { menuon(); }), click);
}

TEST_F(Effects, SpeakerIsOffAfterEveryEffect) {
    const std::function<void()> effects[] = {[] { sfire(); }, [] { sfire1(); }, [] { tsound(); },
                                             sound0, sound1};
    for (const auto& effect : effects) {
        sound(440); // an effect also silences a tone that was on before it
        effect();
        EXPECT_EQ(sim::machine.speaker_hz, 0u);
    }
}

} // namespace
