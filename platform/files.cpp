#include "platform/files.h"

#include "platform/backend.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>

struct DOSFILE {
    std::FILE* f;
};

namespace {
// DOS names of the program are plain 8.3 names in the current directory.
bool plain_name(const char* name) {
    if (!name || !*name) return false;
    for (const char* p = name; *p; ++p)
        if (*p == '/' || *p == '\\' || *p == ':') return false;
    return std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}
} // namespace

DOSFILE* dos_fopen(const char* name, const char* mode) {
    if (!plain_name(name)) return nullptr;
    const bool update = std::strchr(mode, '+') != nullptr;
    const bool creates = mode[0] == 'w' || mode[0] == 'a';
    struct stat st{};
    const bool exists = ::stat(name, &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) return nullptr;
    if (exists && (update || creates) && backend::file_readonly(name)) return nullptr;
    std::FILE* f = std::fopen(name, mode);
    if (!f) return nullptr;
    return new DOSFILE{f};
}

int dos_fclose(DOSFILE* f) {
    if (!f) return -1;
    const int r = std::fclose(f->f);
    delete f;
    return r;
}

int dos_fgetc(DOSFILE* f) { return std::fgetc(f->f); }
int dos_fputc(int c, DOSFILE* f) { return std::fputc(c, f->f); }
size_t dos_fread(void* buffer, size_t size, size_t count, DOSFILE* f) {
    return std::fread(buffer, size, count, f->f);
}
size_t dos_fwrite(const void* buffer, size_t size, size_t count, DOSFILE* f) {
    return std::fwrite(buffer, size, count, f->f);
}
int dos_fflush(DOSFILE* f) { return std::fflush(f->f); }

long dos_filelength(DOSFILE* f) {
    const long here = std::ftell(f->f);
    std::fseek(f->f, 0, SEEK_END);
    const long length = std::ftell(f->f);
    std::fseek(f->f, here, SEEK_SET);
    return length;
}

int dos_fseek(DOSFILE* f, long offset, int whence) { return std::fseek(f->f, offset, whence); }

int dos_rename(const char* from, const char* to) {
    if (!plain_name(from) || !plain_name(to)) return -1;
    if (backend::file_readonly(to)) return -1;
    return std::rename(from, to);
}

int dos_remove(const char* name) {
    if (!plain_name(name) || backend::file_readonly(name)) return -1;
    return std::remove(name);
}
