// How the host tools (takorin-lesson, takorin-report) write a file that a teacher names:
// the new bytes never go through a link planted beside it, never onto anything but a plain
// file, and never leave half a file behind.
#pragma once
#include <string>
#include <string_view>

// Replaces the file PATH by BYTES as one step. They go to a temporary beside it, created
// exclusively (so it is never a link, a pipe or another's file), flushed to the disk and
// renamed over PATH, after which the folder is flushed too. An existing PATH keeps its
// permissions (and, where the user may give it, its owner). PATH may be a link of the user
// running the tool, which is followed to its file; a link of another user is refused, as is
// an existing PATH that is no regular file, or one that is read-only unless
// REPLACE_READ_ONLY. False with the reason in ERROR ("it is read-only", "No space left on
// device"); PATH is then as it was and no temporary is left.
bool replace_file(const std::string& path, std::string_view bytes, bool replace_read_only,
                  std::string& error);

// What a file is when it is not a regular one: "it is a directory", "it is a named pipe, not
// a regular file", ...; empty for a regular file.
std::string file_kind(unsigned mode);
