/*
 * Scans a face bitmap once, code by code and row by row, into a flat list of inked rows, with a
 * start index per code and two running maximum widths; a refused bitmap leaves the result reset.
 */
#include "takorin/thai/face_ink.h"

void list_ink(FaceInk& ink, const uint8_t* face, size_t size, int16_t rows, int16_t row_bytes) {
    ink = FaceInk{};
    const auto bytes = static_cast<size_t>(rows) * 256 * static_cast<size_t>(row_bytes);
    if (face == nullptr || rows < 1 || row_bytes < 1 || row_bytes > 8 || bytes > size ||
        bytes > 65536) // every offset must fit the list's 16 bits
        return;
    ink.face = face;
    ink.rows = rows;
    ink.row_bytes = row_bytes;
    for (int code = 0; code < 256; ++code) {
        // A code without ink adds no rows, so its start equals the next code's.
        ink.first[code] = static_cast<uint32_t>(ink.inked.size());
        for (int row = 0; row < rows; ++row) {
            const int offset = row * 256 * row_bytes;
            const uint8_t* bits = face + offset + code * row_bytes;
            int first = 0, last = row_bytes - 1;
            while (first < row_bytes && bits[first] == 0) ++first;
            if (first == row_bytes) continue;
            while (bits[last] == 0) --last;
            // Columns grow with the bits from bit 7 down: the last one is the lowest bit.
            const int right = last * 8 + 8 - __builtin_ctz(bits[last]);
            ink.inked.push_back({static_cast<uint16_t>(offset + first), static_cast<uint8_t>(row),
                                 static_cast<uint8_t>(first * 8),
                                 static_cast<uint8_t>(last - first + 1),
                                 static_cast<uint8_t>(right)});
            for (int from = 0; from < 2; ++from)
                if (row >= from && right > ink.wide[code][from])
                    ink.wide[code][from] = static_cast<uint8_t>(right);
        }
    }
    // Closes the range of code 255.
    ink.first[256] = static_cast<uint32_t>(ink.inked.size());
}
