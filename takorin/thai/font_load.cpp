#include "takorin/thai/font_load.h"

#include "platform/console.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/heap.h"
#include "takorin/screen/failure.h"
#include "takorin/thai/font.h"
#include "takorin/thai/lesson.h"

#include <cstdio>
#include <cstring>

namespace takorin {

namespace {

constexpr unsigned long big_block = 61500;
constexpr unsigned long small_block = 12500;
constexpr long section_header = 598; // each face's section starts with it, never read
constexpr const char* press_key = press_key_to_exit;

// A face's block in FACE, cleared, in place of the one it held; with no room for it, MESSAGE
// on the screen and the program's end.
void allocate_face(uint8_t*& face, unsigned long size, const char* message) {
    farfree(face);
    face = static_cast<uint8_t*>(farmalloc(size));
    if (!face) {
        outtextxy(30, 200, message);
        outtextxy(30, 270, press_key);
        exitprog();
    }
    std::memset(face, 0, size);
}

// The face bitmap that follows the header at the current file position, in the shape of
// the face selected.
void read_face(uint8_t* face) {
    dos_fseek(font.filefont, section_header, SEEK_CUR);
    // For the big face 62038 - 598 = 61440 bytes, for the small one 12886 - 598 = 12288, so the
    // first read ends just where the second section's header begins.
    const auto bytes = static_cast<size_t>(font.file_length - section_header);
    dos_fread(face, 1, bytes, font.filefont);
}

} // namespace

void Read_bigfont() {
    allocate_face(font.pBig_font, big_block, "memory not enoung for big font");
    font.filefont = dos_fopen("takorin.fon", "rb");
    if (!font.filefont) {
        outtextxy(30, 200, "Can't find file  takorin.fon");
        loader_cause(dos_cause());
        outtextxy(30, 270, press_key);
        exitprog();
    }
    if (dos_filelength(font.filefont) != static_cast<long>(FONT_FILE_LENGTH)) {
        outtextxy(30, 300, "file takorin.fon size changed !!");
        exitprog();
    }
    read_face(font.pBig_font);
}

void Read_smallfont() {
    allocate_face(font.pSmall_font, small_block, "memory not enoung for small font ");
    read_face(font.pSmall_font);
}

void exitprog() {
    if (font.filefont) dos_fclose(font.filefont);
    font.filefont = nullptr;
    farfree(font.pBig_font);
    farfree(font.pSmall_font);
    farfree(lesson.pPattern);
    font.pBig_font = font.pSmall_font = font.pFont = nullptr;
    lesson.pPattern = nullptr;
    lesson.pattern_size = 0;
    // The key wait comes before closegraph, so the message the caller drew stays on screen until
    // then.
    getch();
    closegraph();
    pc_exit(1);
}

} // namespace takorin
