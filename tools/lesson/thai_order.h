// Whether Thai text is in an order a Thai keyboard accepts as it is typed: the WTT 2.0 input
// sequence check (TIS 1566-2541) in its strict form, as Thai input methods apply it.
#pragma once
#include "tools/lesson/lesson_text.h"

#include <cstdint>

// Whether next may follow prev within a text (codes of the Thai code; ASCII is a
// non-composing character).
bool accepted_after(uint8_t prev, uint8_t next);
// Whether every character of the line may follow the one before it.
bool in_typing_order(const LessonLine& line);
