// The key-press analyzer: right and wrong shares per character, speed and totals.
#pragma once
#include <cstdint>

namespace takorin {

int16_t trgraph0(int16_t wrong);
void trgraph1(int32_t time1, const char* fname, int16_t right);
int16_t show_graph(int16_t page);
int16_t boxgraph(int16_t noof_scr, uint8_t ch);
int16_t pic_graph(int16_t right, int16_t wrong);
int16_t show(const uint16_t* aa, const uint16_t* bb);
// The counters of the current run charted.
int16_t show_g();

// A key of the analyzer's pages, which the progress screen pages alike: Esc (and on the
// analyzer Enter) closes, Up and Right page forward, Left and Down back (H K M P act as
// the arrows, their scan codes being read as characters).
enum class PageKey { esc, enter, forward, back, other };
PageKey page_key();

} // namespace takorin
