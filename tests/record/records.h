// The records of a log's text, as the splitter passes them on.
#pragma once
#include "takorin/record/record_line.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace takorin;

// Every whole record of the text, handed to the splitter chunk bytes at a time.
inline std::vector<PracticeRecord> split_all(const std::string& text, size_t chunk) {
    std::vector<PracticeRecord> out;
    RecordSplitter s;
    s.context = &out;
    s.on_record = [](const PracticeRecord& r, void* c) {
        static_cast<std::vector<PracticeRecord>*>(c)->push_back(r);
    };
    for (size_t i = 0; i < text.size(); i += chunk)
        split_records(s, text.data() + i, std::min(chunk, text.size() - i));
    return out;
}
