// DOS files of the current directory, through buffered streams.
// Update mode ("r+b") fails for a file with the read-only attribute, as on DOS; reading
// ("rb") does not.
#pragma once
#include <cstddef>
#include <cstdint>

struct DOSFILE;

DOSFILE* dos_fopen(const char* name, const char* mode);
int dos_fclose(DOSFILE* f);
int dos_fgetc(DOSFILE* f); // -1 at the end
int dos_fputc(int c, DOSFILE* f);
size_t dos_fread(void* buffer, size_t size, size_t count, DOSFILE* f);
size_t dos_fwrite(const void* buffer, size_t size, size_t count, DOSFILE* f);
int dos_fflush(DOSFILE* f);
long dos_filelength(DOSFILE* f);
int dos_fseek(DOSFILE* f, long offset, int whence);
int dos_rename(const char* from, const char* to);
int dos_remove(const char* name);

// Replaces the file NAME by SIZE bytes as one step: they go to the new file TMP (a stale
// one is removed first; a link there is never followed), are flushed to the disk and
// renamed over NAME, which keeps its permissions. A failure leaves NAME as it was.
// Returns 0, or -1 with dos_cause() telling why.
int dos_replace(const char* name, const char* tmp, const void* bytes, size_t size);

// Adds SIZE bytes at the end of the file NAME, made when missing; a new file gets HEADER
// first. The bytes go out in one write (two programs appending never interleave) and are
// flushed to the disk; when the file does not end in a newline (a write cut short), a
// newline goes first. Returns 0, or -1 with dos_cause() telling why.
int dos_append(const char* name, const void* header, size_t header_size, const void* bytes,
               size_t size);

// Why the last dos_fopen, dos_rename, dos_remove or dos_replace that failed did, in plain
// words ("no permission to read takorin.set", "disk full", ...); empty when the file was
// simply not there (or nothing has failed yet).
const char* dos_cause();
