// The lesson tool's fuzz targets measure lines with the delivered font, loaded once in a
// scratch folder on a fresh machine.
#pragma once
#include "fuzz_support.h"
#include "tools/lesson/lesson_fit.h"

#include <cstdlib>
#include <string>

namespace fuzz {

inline void load_lesson_font_once() {
    static const bool loaded = [] {
        enter_scratch();
        fresh_machine();
        std::string error;
        return load_lesson_font(TAKORIN_DATA "/takorin.fon", error);
    }();
    if (!loaded) std::abort();
}

} // namespace fuzz
