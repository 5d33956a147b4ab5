// A teacher's files as takorin-lesson reads and writes them: only regular files are read,
// and an output is replaced as one step, so that no failure ever destroys a lesson.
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

// Replaces the file PATH by BYTES: they go to a new temporary beside it, are flushed to the
// disk and renamed over it, which keeps an existing file's permissions; a link is followed
// to the file it names. An existing PATH that is no regular file, or is read-only, is
// refused. False with the reason in error; PATH is then as it was and no temporary is left.
bool write_replacing(const std::string& path, const std::vector<uint8_t>& bytes,
                     std::string& error);
