// The typing practice: start-up, the practice screen and its loop.
#pragma once
#include <cstdint>

int16_t trbreak();
void main1();
void scr1(int16_t check);

int16_t kbflag1(int16_t xx, int16_t yy, int16_t cc);
int16_t trlogo(int16_t xx, int16_t yy);
int16_t trlogo0(int16_t xx, int16_t yy);
int16_t button1(int16_t x, int16_t y);

// The restart of practice that F8, a new lesson, saved settings and the end-of-practice
// dialog share.
void restart_practice();
