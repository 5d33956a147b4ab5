#include "takorin/screen/effects.h"

#include "platform/console.h"

#include <initializer_list>

namespace takorin {

SoundState sounds;

void setsound(int16_t sound) {
    sounds.sstat = sound ? 0 : 1;
    sounds.sound2 = sounds.sstat;
}

namespace {

void tone(unsigned hz, unsigned ms) {
    sound(hz);
    delay(ms);
}

// The opening sweep of the clicks: 35 k + 7 Hz for k = 1000 down to 2, 999 tones. The
// tones follow each other with no pause of their own; so that the sweep lasts the same on
// every machine it takes a fixed 30 ms: a 1 ms pause after every 33rd tone (30 pauses).
void sweep() {
    int count = 0;
    for (unsigned k = 1000; k >= 2; --k) {
        sound(35 * k + 7);
        if (++count % 33 == 0) delay(1);
    }
}

} // namespace

int16_t sfire() {
    sweep();
    tone(77, 10);
    tone(405, 1);
    tone(735, 5);
    nosound();
    return 0;
}

int16_t sfire1() {
    sweep();
    tone(77, 2);
    tone(405, 1);
    tone(735, 2);
    nosound();
    return 0;
}

int16_t tsound() {
    for (unsigned k = 0; k < 10; ++k) {
        tone(700 - 35 * k, 20);
        tone(24500, 15 * k); // above hearing: a pause that grows
    }
    const unsigned k = 10;
    tone(700 + 35 * k, 10);
    tone(700 + 35 * k, 20);
    tone(1900 + 35 * k, 30);
    nosound();
    return 0;
}

void sound0() {
    for (int run = 0; run < 4; ++run)
        for (unsigned hz : {2999u, 2399u, 1799u, 1199u, 599u}) tone(hz, 13);
    nosound();
}

void sound1() {
    for (int run = 0; run < 4; ++run)
        for (unsigned hz : {201u, 251u, 301u, 351u, 401u, 451u}) tone(hz, 14);
    nosound();
}

} // namespace takorin
