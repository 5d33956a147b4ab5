// The id a practice is sent to the class with: made from the record line itself, so that
// the same line sent again, from any PC or after any loss, is the same practice.
#pragma once
#include "takorin/record/record_line.h"

#include <cstddef>
#include <map>
#include <string>

// The practice's start and the line's CRC-32: "1767225600-8f3a0c12"; a line the same as
// earlier ones of the record (two practices ended in one second alike) gets the number it
// has among them: "1767225600-8f3a0c12-2".
std::string practice_id(const char* line, size_t length, const takorin::PracticeRecord& record);

// The ids of one record's lines, in the order they come.
struct PracticeIds {
    std::map<std::string, int> seen;
};
std::string next_practice_id(PracticeIds& ids, const char* line, size_t length,
                             const takorin::PracticeRecord& record);
