// park's PC services on a real PC under DOS: the interrupts are issued by dos_int, memory
// is read through ES, and the processor's own cli and hlt end the run.
#include "platform/pcbios/bios.h"

extern "C" uint16_t dos_int(uint32_t intno, REGS* in, REGS* out, SREGS* segs);

int int86(int intno, REGS* in, REGS* out) {
    const bool disk_count = intno == 0x13 && in->h.ah == 0x08;
    const int ax = dos_int(static_cast<uint32_t>(intno), in, out, nullptr);
    // A failed drive-parameter query counts no fixed disk, as the AT BIOS reports it. A
    // BIOS without the function (the XT's) or without the drive (DOSBox with no disk
    // image) leaves DL as it was, 80h, which would read as 128 disks.
    if (disk_count && out->x.cflag) out->h.dl = 0;
    return ax;
}

int int86x(int intno, REGS* in, REGS* out, SREGS* segs) {
    return dos_int(static_cast<uint32_t>(intno), in, out, segs);
}

uint16_t peek(uint16_t segment, uint16_t offset) {
    uint16_t value;
    asm volatile("pushw %%es\n\t"
                 "movw %1, %%es\n\t"
                 "movw %%es:(%%bx), %0\n\t"
                 "popw %%es"
                 : "=r"(value)
                 : "r"(segment), "b"(offset)
                 : "memory");
    return value;
}

void disable() {
    asm volatile("cli" ::: "memory");
}

// A non-maskable interrupt still wakes a halted processor: it halts again.
void cpu_halt() {
    for (;;) asm volatile("hlt");
}
