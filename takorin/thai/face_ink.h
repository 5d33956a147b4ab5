// The inked rows of every cell of a face, listed once when the face is read, so that drawing
// a glyph visits only the rows that hold ink.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct FaceInk {
    // A row of a cell that holds ink, from its first inked byte to its last.
    struct Row {
        uint16_t offset; // of that first byte from the cell's first byte in the face
        uint8_t row;     // in the cell
        uint8_t column;  // of that first byte: 8 x its place in the row
        uint8_t count;   // bytes up to the last inked one
        uint8_t right;   // the rightmost ink column + 1
    };
    const uint8_t* face = nullptr; // the bitmap listed; nullptr: none
    int16_t rows = 0, row_bytes = 0;
    std::vector<Row> inked;    // code by code, top row first
    uint32_t first[257] = {};  // code c's rows are inked[first[c]] up to inked[first[c + 1]]
    uint8_t wide[256][2] = {}; // of code c: the largest right of all its rows, of those after row 0
};

// Lists the ink of the face bitmap at face, size bytes long: 256 cells of rows x row_bytes,
// row r of every code before row r + 1. Lists nothing for a shape the list cannot hold or a
// bitmap too short for it.
void list_ink(FaceInk& ink, const uint8_t* face, size_t size, int16_t rows, int16_t row_bytes);
