// The program's own limits on a lesson file, from the program's lesson module.
#include "takorin/thai/lesson.h"
#include "tools/lesson/lesson_text.h"

#include <string>

using namespace takorin;

void check_size(const std::vector<uint8_t>& bytes, std::vector<Finding>& findings) {
    if (bytes.empty()) findings.push_back({0, 0, true, "the lesson is empty"});
    if (bytes.size() >= lesson_size_limit)
        findings.push_back({0, 0, true,
                            "lesson file too large: " + std::to_string(bytes.size()) +
                                " bytes, the program takes at most " +
                                std::to_string(lesson_size_limit - 1)});
}
