// The lesson catalogue: the names of the 50 lesson files and loading a lesson by index. The
// Thai lessons follow the keyboard layout: Pattachote has a course of its own.
#pragma once
#include <cstdint>

namespace takorin {

constexpr int16_t lastfile = 50; // lessons in the catalogue: 0-24 Thai, 25-49 English

struct CatalogueState {
    const char* filepatt[lastfile] = {}; // lesson file names, filled once at start-up
    char* names = nullptr;               // far-heap block that holds the 50 names
};
extern CatalogueState catalogue;

// Prepares the name table (allocates its storage, then int_file); ends the program when
// memory is short.
int16_t int_filepat();
// Fills filepatt: "01trthai.txt".."25trthai.txt", then "01tr_eng.txt".."25tr_eng.txt". Under
// Pattachote the Thai lessons are "01trpatt.txt".."25trpatt.txt", each one that cannot be
// read replaced by the Kedmanee lesson of its number.
int16_t int_file();
// After the layout may have changed: the table follows it, and the current lesson is loaded
// again when its file is now another.
void follow_layout();
// Loads lesson fileno into the pattern buffer; an index outside 0-49 loads lesson 0.
int16_t sele_file(int16_t fileno);
// The same for the lesson after the one just finished.
int16_t nextfile(int16_t now);

} // namespace takorin
