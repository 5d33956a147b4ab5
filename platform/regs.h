// The register blocks of a software-interrupt call (int86, int86x), as both machines' PC
// services take them: the tutor's keyboard service and park's BIOS and DOS services.
#pragma once
#include <bit>
#include <cstdint>

static_assert(std::endian::native == std::endian::little,
              "the byte registers overlay the word registers as on the 8086");

// Word registers overlaid by byte registers.
struct WORDREGS {
    uint16_t ax, bx, cx, dx, si, di, cflag, flags;
};
struct BYTEREGS {
    uint8_t al, ah, bl, bh, cl, ch, dl, dh;
};
union REGS {
    WORDREGS x;
    BYTEREGS h;
};
// Segment registers of a call that takes or returns a segment.
struct SREGS {
    uint16_t es, cs, ss, ds;
};
