// The PC speaker: a square wave made by the audio callback, plus the console bell mixed in.
#include "platform/backend.h"
#include "platform/sdl/pacing.h"
#include "platform/sdl/sdl.h"

#include <atomic>
#include <cstdio>

namespace sdl {
namespace {

constexpr int RATE = 48000;
constexpr int16_t VOLUME = 2500;    // of 32767: a speaker, not a siren
constexpr unsigned AUDIBLE = 20000; // above this a square wave is silence
constexpr unsigned BELL_HZ = 800;
constexpr int BELL_MS = 100;

// A device left silent this long is closed, so that an idle tutor wakes no audio thread;
// the next tone opens it again.
constexpr uint64_t REST_MS = 2000;

struct SpeakerState {
    SDL_AudioDeviceID device = 0;
    bool available = false;   // the sound system has a device we could open
    uint64_t last_change = 0; // SDL ticks of the last tone change or bell
    std::atomic<unsigned> hz{0};
    std::atomic<int> bell_left{0}; // samples of bell still to play
    // Owned by the callback.
    double phase = 0, bell_phase = 0;
};
SpeakerState speaker;

// Advances a square wave of hz by one sample: +1 in the first half period, -1 after.
int square(double& phase, unsigned hz) {
    phase += static_cast<double>(hz) / RATE;
    if (phase >= 1.0) phase -= static_cast<int>(phase);
    return phase < 0.5 ? 1 : -1;
}

void generate(void*, Uint8* stream, int length) {
    int16_t* out = reinterpret_cast<int16_t*>(stream);
    const int samples = length / static_cast<int>(sizeof(int16_t));
    const unsigned hz = speaker.hz.load();
    int bell = speaker.bell_left.load();
    for (int i = 0; i < samples; ++i) {
        int value = 0;
        if (hz > 0 && hz <= AUDIBLE) value += square(speaker.phase, hz) * VOLUME;
        if (bell > 0) {
            value += square(speaker.bell_phase, BELL_HZ) * VOLUME;
            --bell;
        }
        out[i] = static_cast<int16_t>(value);
    }
    speaker.bell_left.store(bell);
}

bool open_device() {
    SDL_AudioSpec want{}, have{};
    want.freq = RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512; // about 10 ms: a short delay between sound() and the tone
    want.callback = generate;
    {
        QuietStderr quiet;
        speaker.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    }
    if (speaker.device == 0) return false;
    speaker.last_change = SDL_GetTicks64();
    SDL_PauseAudioDevice(speaker.device, 0);
    return true;
}

void close_device() {
    if (speaker.device == 0) return;
    SDL_CloseAudioDevice(speaker.device);
    speaker.device = 0;
}

// A tone or bell is about to start: the device must be there.
void wake() {
    speaker.last_change = SDL_GetTicks64();
    if (speaker.device == 0 && speaker.available) open_device();
}

} // namespace

void open_audio() {
    bool up;
    {
        QuietStderr quiet;
        up = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    if (up && open_device()) {
        speaker.available = true;
        return;
    }
    if (up) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    std::fputs("takorin: no sound device found; the speaker stays silent\n", stderr);
}

void rest_audio() {
    if (speaker.device == 0 || speaker.hz.load() != 0 || speaker.bell_left.load() > 0) return;
    if (SDL_GetTicks64() - speaker.last_change >= REST_MS) close_device();
}

void close_audio() {
    if (!speaker.available) return;
    close_device();
    speaker.available = false;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace sdl

namespace backend {

void speaker(unsigned hz) {
    pacing::before_sound();
    if (hz != 0 || sdl::speaker.hz.load() != 0) sdl::wake();
    sdl::speaker.hz.store(hz);
}

void bell() {
    pacing::before_sound();
    sdl::wake();
    sdl::speaker.bell_left.store(sdl::RATE * sdl::BELL_MS / 1000);
}

} // namespace backend
