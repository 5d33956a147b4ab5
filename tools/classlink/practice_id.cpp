#include "tools/classlink/practice_id.h"

#include <cstdio>
#include <string>

std::string practice_id(const char* line, size_t length, const takorin::PracticeRecord& record) {
    // A line read from a file that was written on Windows may end in CR: the same practice.
    if (length > 0 && line[length - 1] == '\r') --length;
    char id[48];
    std::snprintf(id, sizeof id, "%lld-%08x", static_cast<long long>(record.start),
                  static_cast<unsigned>(takorin::record_crc32(line, length)));
    return id;
}

std::string next_practice_id(PracticeIds& ids, const char* line, size_t length,
                             const takorin::PracticeRecord& record) {
    std::string id = practice_id(line, length, record);
    const int n = ++ids.seen[id];
    if (n > 1) {
        char number[16];
        std::snprintf(number, sizeof number, "-%d", n);
        id += number;
    }
    return id;
}
