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

// Replaces the file NAME by SIZE bytes as one step: they go to a new temporary file, are
// flushed to the disk and renamed over NAME, which keeps its permissions. A failure leaves
// NAME as it was. Returns 0, or -1 with dos_cause() telling why.
// On the host several copies of the program may share the folder: each save has a
// temporary of its own (TMP with a unique ending, created exclusively) and runs under the
// folder lock below; stale temporaries of TMP's name are taken away first, a link there is
// never followed. A build with one copy per folder (DOS, the browser) uses TMP itself.
int dos_replace(const char* name, const char* tmp, const void* bytes, size_t size);

// Adds SIZE bytes at the end of the file NAME, made when missing; a new file gets HEADER
// first. The bytes go out in one write (two programs appending never interleave) and are
// flushed to the disk; when the file does not end in a newline (a write cut short), a
// newline goes first. A link in NAME's place is refused. Another copy appending is waited
// for as dos_lock_folder waits, then the bytes go out all the same. Returns 0, or -1 with
// dos_cause() telling why.
int dos_append(const char* name, const void* header, size_t header_size, const void* bytes,
               size_t size);

// An advisory lock (flock) on the current directory, the learner's folder, held by one copy
// of the program at a time: a record read, changed and replaced under it loses no other
// copy's change. Nested calls nest; dos_replace takes it for its own steps. A folder that
// cannot be locked is used without. No lock in a build with one copy per folder.
// A copy that holds the lock and does not let go (stopped half-way through its save) is
// waited for dos_lock_wait_ms at most: the caller then goes on without the lock, so that
// its own change is not lost, and dos_lock_folder returns -1 with dos_cause() telling why,
// for the learner to be told. 0 otherwise.
constexpr int dos_lock_wait_ms = 5000;
int dos_lock_folder();
void dos_unlock_folder();

// Opens the file NAME of the learner's folder for reading as dos_append writes it: a link in
// its place is refused as dos_append refuses it, and no installed copy of that name is
// read. Null when it cannot be read (dos_cause tells why; empty when it is not there).
DOSFILE* dos_fopen_own(const char* name);

// Why the last dos_fopen, dos_rename, dos_remove or dos_replace that failed did, in plain
// words ("no permission to read takorin.set", "disk full", ...); empty when the file was
// simply not there (or nothing has failed yet). On the host, a file only read that is in
// neither the learner's folder nor the installed data names both folders.
const char* dos_cause();

// For tests of copies saving at once: called with the name of each step of a save as it is
// reached, "locked" (the folder lock is held), "created" (the temporary exists, empty) and
// "syncing" (written, about to be flushed to the disk), so that a test can hold a copy
// there. Null (the default): nothing is called.
void dos_set_step_hook(void (*hook)(const char* step));
