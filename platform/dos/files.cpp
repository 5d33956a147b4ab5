// DOS files of the current directory for the DOS build, through the DOS handle functions
// (INT 21h). Update mode opens for reading and writing (AL = 2), which DOS refuses for a
// file with the read-only attribute, so such a file counts as missing, as the program
// expects.
#include "platform/files.h"
#include "platform/dos/realmode.h"

#include <cstdio>
#include <cstring>

struct DOSFILE {
    uint16_t handle;
    bool in_use;
};

namespace {

struct Files {
    DOSFILE open[8]; // the program has two or three open at most
    char cause[96];
};
Files files;

// The DOS error of a failed call in plain words; "file not found" leaves it empty.
void say(uint16_t error, const char* name, bool writing) {
    switch (error) {
    case 2:
    case 3:
    case 18: files.cause[0] = 0; break;
    case 4: std::snprintf(files.cause, sizeof files.cause, "too many open files"); break;
    case 5:
        if (writing)
            std::snprintf(files.cause, sizeof files.cause, "%s is read-only", name);
        else
            std::snprintf(files.cause, sizeof files.cause, "no permission to read %s", name);
        break;
    case 19: std::snprintf(files.cause, sizeof files.cause, "the disk is write-protected"); break;
    case 21: std::snprintf(files.cause, sizeof files.cause, "the drive is not ready"); break;
    case 29:
    case 39: std::snprintf(files.cause, sizeof files.cause, "disk full"); break;
    case 30: std::snprintf(files.cause, sizeof files.cause, "the disk cannot be read"); break;
    default: std::snprintf(files.cause, sizeof files.cause, "DOS error %u", error); break;
    }
}

// The program's names are plain 8.3 names in the current directory.
bool plain_name(const char* name) {
    if (!name || !*name) return false;
    for (const char* p = name; *p; ++p)
        if (*p == '/' || *p == '\\' || *p == ':') return false;
    return std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

// A DOS function that takes a name in DS:DX; the carry and the error code in AX.
RmCall with_name(uint16_t ax, const char* name, uint16_t cx = 0) {
    RmCall c{};
    c.eax = ax;
    c.ecx = cx;
    c.edx = dos::offset_of(name);
    c.ds = dos::segment_of(name);
    dos::interrupt(0x21, c);
    return c;
}

// Reads or writes N bytes at P in pieces a real-mode segment reaches.
size_t transfer(uint16_t function, uint16_t handle, void* p, size_t n) {
    auto* at = static_cast<uint8_t*>(p);
    size_t done = 0;
    while (done < n) {
        const size_t piece = n - done < 0x8000 ? n - done : 0x8000;
        RmCall c{};
        c.eax = function;
        c.ebx = handle;
        c.ecx = piece;
        c.edx = dos::offset_of(at + done);
        c.ds = dos::segment_of(at + done);
        dos::interrupt(0x21, c);
        if (dos::carry(c)) {
            say(static_cast<uint16_t>(c.eax), "the file", function == 0x4000);
            break;
        }
        done += c.eax & 0xFFFF;
        if ((c.eax & 0xFFFF) < piece) break;
    }
    return done;
}

uint32_t seek(uint16_t handle, int32_t offset, uint8_t whence) {
    RmCall c{};
    c.eax = 0x4200u | whence;
    c.ebx = handle;
    c.ecx = static_cast<uint32_t>(offset) >> 16;
    c.edx = static_cast<uint32_t>(offset) & 0xFFFF;
    dos::interrupt(0x21, c);
    if (dos::carry(c)) return 0xFFFFFFFFu;
    return (c.edx & 0xFFFF) << 16 | (c.eax & 0xFFFF);
}

// Writes N bytes at P, and says how many reached the file: a full disk makes DOS write fewer
// than asked (AX below CX, the carry clear).
size_t write_bytes(uint16_t handle, const void* p, size_t n) {
    const size_t done = transfer(0x4000, handle, const_cast<void*>(p), n);
    if (done < n && !files.cause[0]) say(39, "the file", true);
    return done;
}

// Whether the current drive has the clusters that a file of LENGTH bytes needs to grow by
// N (INT 21h AH=36h). Asked before writing, because a FAT image in DOSBox answers a write
// that does not fit with the whole count and a file length over clusters it never got.
bool room_for(uint32_t length, size_t n) {
    const RmCall c = dos::dos21(0x3600);
    const uint32_t sectors = c.eax & 0xFFFF, free = c.ebx & 0xFFFF, bytes = c.ecx & 0xFFFF;
    if (sectors == 0xFFFF || sectors == 0 || bytes == 0) return true; // not known: try
    const uint32_t cluster = sectors * bytes;
    const uint32_t had = (length + cluster - 1) / cluster;
    const uint32_t needs = (length + static_cast<uint32_t>(n) + cluster - 1) / cluster;
    if (needs - had <= free) return true;
    say(39, "the file", true);
    return false;
}

// Cuts the file back to LENGTH bytes (a write of nothing there).
void truncate(uint16_t handle, uint32_t length) {
    seek(handle, static_cast<int32_t>(length), SEEK_SET);
    uint8_t nothing = 0;
    RmCall c{};
    c.eax = 0x4000;
    c.ebx = handle;
    c.ecx = 0;
    c.edx = dos::offset_of(&nothing);
    c.ds = dos::segment_of(&nothing);
    dos::interrupt(0x21, c);
}

void close_handle(uint16_t handle) {
    dos::dos21(0x3E00, handle);
}

bool read_only(const char* name) {
    const RmCall c = with_name(0x4300, name);
    return !dos::carry(c) && (c.ecx & 1);
}

} // namespace

DOSFILE* dos_fopen(const char* name, const char* mode) {
    files.cause[0] = 0;
    if (!plain_name(name)) return nullptr;
    DOSFILE* slot = nullptr;
    for (DOSFILE& f : files.open)
        if (!f.in_use && !slot) slot = &f;
    if (!slot) {
        say(4, name, false);
        return nullptr;
    }
    const bool update = std::strchr(mode, '+') != nullptr;
    RmCall c{};
    if (mode[0] == 'w') {
        c = with_name(0x3C00, name); // created or emptied, plain attributes
    } else {
        c = with_name(update || mode[0] == 'a' ? 0x3D02 : 0x3D00, name);
        if (dos::carry(c) && mode[0] == 'a' && (c.eax & 0xFFFF) == 2) c = with_name(0x3C00, name);
    }
    if (dos::carry(c)) {
        say(static_cast<uint16_t>(c.eax), name, update || mode[0] != 'r');
        return nullptr;
    }
    slot->handle = static_cast<uint16_t>(c.eax);
    slot->in_use = true;
    if (mode[0] == 'a') seek(slot->handle, 0, SEEK_END);
    return slot;
}

int dos_fclose(DOSFILE* f) {
    if (!f || !f->in_use) return -1;
    close_handle(f->handle);
    f->in_use = false;
    return 0;
}

int dos_fgetc(DOSFILE* f) {
    uint8_t byte;
    return transfer(0x3F00, f->handle, &byte, 1) == 1 ? byte : -1;
}

int dos_fputc(int c, DOSFILE* f) {
    const uint8_t byte = static_cast<uint8_t>(c);
    return write_bytes(f->handle, &byte, 1) == 1 ? byte : -1;
}

size_t dos_fread(void* buffer, size_t size, size_t count, DOSFILE* f) {
    if (!size) return 0;
    return transfer(0x3F00, f->handle, buffer, size * count) / size;
}

size_t dos_fwrite(const void* buffer, size_t size, size_t count, DOSFILE* f) {
    if (!size) return 0;
    return write_bytes(f->handle, buffer, size * count) / size;
}

// Nothing is buffered here: DOS's own buffers go to the disk with the commit (DOS 3.3).
int dos_fflush(DOSFILE* f) {
    const RmCall c = dos::dos21(0x6800, f->handle);
    return dos::carry(c) ? -1 : 0;
}

long dos_filelength(DOSFILE* f) {
    const uint32_t here = seek(f->handle, 0, SEEK_CUR);
    const uint32_t length = seek(f->handle, 0, SEEK_END);
    seek(f->handle, static_cast<int32_t>(here), SEEK_SET);
    return static_cast<long>(length);
}

int dos_fseek(DOSFILE* f, long offset, int whence) {
    return seek(f->handle, static_cast<int32_t>(offset), static_cast<uint8_t>(whence)) ==
                   0xFFFFFFFFu
               ? -1
               : 0;
}

int dos_rename(const char* from, const char* to) {
    files.cause[0] = 0;
    if (!plain_name(from) || !plain_name(to)) return -1;
    RmCall c{};
    c.eax = 0x5600;
    c.edx = dos::offset_of(from);
    c.ds = dos::segment_of(from);
    c.edi = dos::offset_of(to);
    c.es = dos::segment_of(to);
    dos::interrupt(0x21, c);
    if (dos::carry(c)) {
        say(static_cast<uint16_t>(c.eax), to, true);
        return -1;
    }
    return 0;
}

int dos_remove(const char* name) {
    files.cause[0] = 0;
    if (!plain_name(name)) return -1;
    const RmCall c = with_name(0x4100, name);
    if (dos::carry(c)) {
        say(static_cast<uint16_t>(c.eax), name, true);
        return -1;
    }
    return 0;
}

// DOS renames only onto a free name, so the old file goes just before the new one takes
// its name; by then the new bytes are whole on the disk (committed), and a read-only
// old file stops the replacement before anything is touched.
int dos_replace(const char* name, const char* tmp, const void* bytes, size_t size) {
    files.cause[0] = 0;
    if (!plain_name(name) || !plain_name(tmp)) return -1;
    if (read_only(name)) {
        say(5, name, true);
        return -1;
    }
    with_name(0x4100, tmp); // a stale one
    if (!room_for(0, size)) return -1;
    DOSFILE* f = dos_fopen(tmp, "wb");
    if (!f) return -1;
    const bool written = dos_fwrite(bytes, 1, size, f) == size && dos_fflush(f) == 0;
    dos_fclose(f);
    if (!written) {
        if (!files.cause[0]) say(39, tmp, true);
        with_name(0x4100, tmp);
        return -1;
    }
    const RmCall gone = with_name(0x4100, name);
    if (dos::carry(gone) && (gone.eax & 0xFFFF) != 2) {
        say(static_cast<uint16_t>(gone.eax), name, true);
        with_name(0x4100, tmp);
        return -1;
    }
    return dos_rename(tmp, name);
}

int dos_append(const char* name, const void* header, size_t header_size, const void* bytes,
               size_t size) {
    files.cause[0] = 0;
    if (!plain_name(name)) return -1;
    if (read_only(name)) {
        say(5, name, true);
        return -1;
    }
    DOSFILE* f = dos_fopen(name, "a+b");
    if (!f) return -1;
    const long length = dos_filelength(f);
    // The header or the newline of a line cut short, and the line.
    const bool room = room_for(static_cast<uint32_t>(length), header_size + 1 + size);
    bool ok = room;
    if (ok && length == 0) {
        ok = dos_fwrite(header, 1, header_size, f) == header_size;
    } else if (ok) {
        // A line cut short before (a full disk) is ended first, so it spoils nothing after.
        uint8_t last = '\n';
        seek(f->handle, -1, SEEK_END);
        transfer(0x3F00, f->handle, &last, 1);
        seek(f->handle, 0, SEEK_END);
        if (last != '\n') ok = dos_fputc('\n', f) == '\n';
    }
    ok = ok && dos_fwrite(bytes, 1, size, f) == size && dos_fflush(f) == 0;
    // A write that did not fit leaves the file as it was, and a new one is not left behind
    // (a file that got no cluster is not cut: DOSBox's FAT driver does not come back).
    if (!ok && room && length > 0) truncate(f->handle, static_cast<uint32_t>(length));
    dos_fclose(f);
    if (!ok && !files.cause[0]) say(39, name, true);
    if (!ok && length == 0) with_name(0x4100, name);
    return ok ? 0 : -1;
}

const char* dos_cause() {
    return files.cause;
}

// DOS runs one copy of the program in a folder: there is no other copy to keep out while a
// record is read, changed and replaced, so the folder lock of the program's saves is empty.
int dos_lock_folder() {
    return 0;
}
void dos_unlock_folder() {}

// DOS has no links: the learner's own file is any file of the folder.
DOSFILE* dos_fopen_own(const char* name) {
    return dos_fopen(name, "rb");
}
