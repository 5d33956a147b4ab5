// A teacher's files as takorin-lesson reads them: only regular files, and none larger than
// any lesson, text or word list could be. (Its outputs are written by replace_file.)
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// More than any lesson text or font could be: a bigger input is refused, not read.
constexpr size_t input_limit = 16 * 1024 * 1024;

// Reads the regular file PATH whole. A directory, a pipe or a device is refused without
// waiting on it, and so is a file of more than LIMIT bytes. False with the reason ("it is a
// directory", "No such file or directory") in error.
bool read_regular(const std::string& path, size_t limit, std::vector<uint8_t>& bytes,
                  std::string& error);
