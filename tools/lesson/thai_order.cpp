#include "tools/lesson/thai_order.h"

#include "takorin/thai/unicode_map.h"

using namespace takorin;

namespace {

// The WTT character classes.
enum Wtt : uint8_t {
    CTRL,
    NON,
    CONS,
    LV,
    FV1,
    FV2,
    FV3,
    BV1,
    BV2,
    BD,
    TONE,
    AD1,
    AD2,
    AD3,
    AV1,
    AV2,
    AV3
};

// Class of each TIS-620 code from 0xA0 (the Thai block, where Unicode's U+0E00 block lies).
constexpr uint8_t thai_class[96] = {
    NON,  CONS, CONS, CONS, CONS, CONS, CONS, CONS, CONS, CONS, CONS, CONS, CONS, CONS, CONS, CONS,
    CONS, CONS, CONS, CONS, CONS, CONS, CONS, CONS, CONS, CONS, CONS, CONS, CONS, CONS, CONS, CONS,
    CONS, CONS, CONS, CONS, FV3,  CONS, FV3,  CONS, CONS, CONS, CONS, CONS, CONS, CONS, CONS, NON,
    FV1,  AV2,  FV1,  FV1,  AV1,  AV3,  AV2,  AV3,  BV1,  BV2,  BD,   NON,  NON,  NON,  NON,  NON,
    LV,   LV,   LV,   LV,   LV,   FV2,  NON,  AD2,  TONE, TONE, TONE, TONE, AD1,  AD1,  AD3,  NON,
    NON,  NON,  NON,  NON,  NON,  NON,  NON,  NON,  NON,  NON,  NON,  NON,  NON,  NON,  NON,  CTRL,
};

// What may follow what: 1 composes into the same cell, 3 starts the next cell (both accepted),
// 2 is a control, 4 is refused, 5 is refused in the strict check.
constexpr uint8_t follows[17][17] = {
    {2, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, // CTRL
    {2, 3, 3, 3, 5, 5, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, // NON
    {2, 3, 3, 3, 3, 5, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, // CONS
    {2, 5, 3, 5, 5, 5, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, // LV
    {2, 3, 3, 3, 3, 5, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, // FV1
    {2, 3, 3, 3, 3, 5, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, // FV2
    {2, 3, 3, 3, 5, 3, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, // FV3
    {2, 3, 3, 3, 3, 5, 3, 4, 4, 4, 1, 1, 4, 4, 4, 4, 4}, // BV1
    {2, 3, 3, 3, 5, 5, 3, 4, 4, 4, 1, 4, 4, 4, 4, 4, 4}, // BV2
    {2, 3, 3, 3, 5, 5, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, // BD
    {2, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, // TONE
    {2, 3, 3, 3, 5, 5, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, // AD1
    {2, 3, 3, 3, 5, 5, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, // AD2
    {2, 3, 3, 3, 5, 5, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, // AD3
    {2, 3, 3, 3, 5, 5, 3, 4, 4, 4, 1, 1, 4, 4, 4, 4, 4}, // AV1
    {2, 3, 3, 3, 5, 5, 3, 4, 4, 4, 1, 4, 4, 4, 4, 4, 4}, // AV2
    {2, 3, 3, 3, 5, 5, 3, 4, 4, 4, 1, 4, 1, 4, 4, 4, 4}, // AV3
};

uint8_t wtt_class(uint8_t code) {
    if (code < 0x20 || code == 0x7F) return CTRL;
    if (code < 0x80) return NON;
    const int cp = thai_to_unicode(code);
    if (cp >= 0x0E00 && cp <= 0x0E5F) return thai_class[cp - 0x0E00];
    return NON; // the word gap, and codes that stand for no character
}

} // namespace

bool accepted_after(uint8_t prev, uint8_t next) {
    const uint8_t op = follows[wtt_class(prev)][wtt_class(next)];
    return op != 4 && op != 5;
}

bool in_typing_order(const LessonLine& line) {
    for (size_t i = 1; i < line.size(); ++i)
        if (!accepted_after(line[i - 1], line[i])) return false;
    return true;
}
