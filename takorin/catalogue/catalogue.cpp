/*
 * Builds the table of lesson names and loads lessons through it. int_filepat has to run before a
 * lesson is chosen, since filepatt holds pointers into the block it allocates. Each index passes
 * through valid_lesson on its way to openfile. A layout change rewrites the names in place, so
 * follow_layout can tell a changed lesson only by comparing text.
 */
#include "takorin/catalogue/catalogue.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/heap.h"
#include "takorin/thai/lesson.h"
#include "takorin/thai/thai_code.h"

#include <cstdio>
#include <cstring>

namespace takorin {

CatalogueState catalogue;

namespace {

constexpr int16_t name_size = 13; // "01trthai.txt" and its NUL

// Only the table can be indexed; a stray index (a damaged settings file, say) takes the
// first lesson rather than a pointer from past the table.
int16_t valid_lesson(int16_t no) {
    return no >= 0 && no < lastfile ? no : 0;
}

} // namespace

int16_t int_filepat() {
    farfree(catalogue.names);
    catalogue.names = static_cast<char*>(farmalloc(lastfile * name_size));
    if (!catalogue.names) {
        outtext("can't allocate memory in openfile()");
        getch();
        pc_exit(1);
    }
    return int_file();
}

int16_t int_file() {
    for (int i = 0; i < lastfile; ++i) {
        char* name = catalogue.names + i * name_size;
        if (i < 25) {
            if (!layout.Kasammane) {
                std::snprintf(name, name_size, "%02dtrpatt.txt", i + 1);
                // A readable file settles this slot; otherwise the Kedmanee name is written over
                // the same 13 bytes.
                if (!lesson_problem(name)) {
                    catalogue.filepatt[i] = name;
                    continue;
                }
            }
            std::snprintf(name, name_size, "%02dtrthai.txt", i + 1);
        } else {
            std::snprintf(name, name_size, "%02dtr_eng.txt", i - 24);
        }
        catalogue.filepatt[i] = name;
    }
    return 0;
}

void follow_layout() {
    // Before int_filepat has run there is no table to follow.
    if (!catalogue.names) return;
    const int16_t now = valid_lesson(static_cast<int16_t>(lesson.now_file));
    // A copy is needed because int_file overwrites the bytes filepatt[now] points to; comparing
    // the pointers would show no change.
    char before[name_size];
    std::snprintf(before, sizeof before, "%s", catalogue.filepatt[now]);
    int_file();
    if (std::strcmp(before, catalogue.filepatt[now]) != 0) openfile(catalogue.filepatt[now]);
}

int16_t sele_file(int16_t fileno) {
    return openfile(catalogue.filepatt[valid_lesson(fileno)]);
}

int16_t nextfile(int16_t now) {
    return openfile(catalogue.filepatt[valid_lesson(now)]);
}

} // namespace takorin
