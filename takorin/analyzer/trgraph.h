// The key-press analyzer: right and wrong shares per character, speed and totals.
#pragma once
#include <cstdint>

int16_t trgraph0(int16_t wrong);
void trgraph1(int32_t time1, const char* fname, int16_t right);
int16_t show_graph(int16_t page);
int16_t boxgraph(int16_t noof_scr, uint8_t ch);
int16_t pic_graph(int16_t right, int16_t wrong);
int16_t show(const uint16_t* aa, const uint16_t* bb);
