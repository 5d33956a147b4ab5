// Loading the two typefaces from the font file, and the common fatal exit of the loaders.
#pragma once

namespace takorin {

// Allocates and reads the big face; leaves the font file open just behind it.
void Read_bigfont();
// Allocates and reads the small face from the current position of the font file.
void Read_smallfont();
// Releases the loaded blocks, waits for a key, closes graphics and ends with status 1.
[[noreturn]] void exitprog();

} // namespace takorin
