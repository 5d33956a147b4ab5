#include "tools/classlink/practice_id.h"

#include <cstdio>

std::string practice_id(const char* line, size_t length, const takorin::PracticeRecord& record) {
    // A line read from a file that was written on Windows may end in CR: the same practice.
    if (length > 0 && line[length - 1] == '\r') --length;
    char id[48];
    std::snprintf(id, sizeof id, "%lld-%08x", static_cast<long long>(record.start),
                  static_cast<unsigned>(takorin::record_crc32(line, length)));
    return id;
}
