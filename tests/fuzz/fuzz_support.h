// What the fuzz targets share: a private scratch folder as the current directory, files
// written into it, and the simulated PC set up to run program code in-process.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// Makes a fresh private folder (in TAKORIN_FUZZ_DIR when set, else in /dev/shm when there
// is one, else in the temporary folder) the current directory; it is removed when the
// process ends normally. The paths of the fuzzer's command line are made absolute before
// it reads them (see fuzz_support.cpp), so that a corpus folder named relative to where the
// fuzzer was started is still found after the move.
void enter_scratch();
// ARGS with every path of a libFuzzer command line (its operands, and the values of its
// flags that name files or folders) made absolute against the current directory.
std::vector<std::string> absolute_paths(const std::vector<std::string>& args);
void write(const char* name, const uint8_t* data, size_t size);
// A fresh machine and program state: program ends throw sim::Exit, one key waits for a
// "press any key".
void fresh_machine();
// Graphics on and both faces loaded from takorin.fon in the current directory; false when
// the loader ended the program.
bool load_fonts();
// load_fonts over a copy of the delivered font; false when the font is not there.
bool load_delivered_font();

} // namespace fuzz
