// DOS files of the current directory, through buffered streams.
// Update mode ("r+b") fails for a file with the read-only attribute, as on DOS.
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
