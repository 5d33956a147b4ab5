// Software interrupts on a PC of our own: the call around the services of services.h.
// Interrupts without a service come back as they went in.
#include "platform/pcbios/bios.h"
#include "platform/pcbios/services.h"

int int86(int intno, REGS* in, REGS* out) {
    SREGS segs{};
    return int86x(intno, in, out, &segs);
}

int int86x(int intno, REGS* in, REGS* out, SREGS* segs) {
    REGS r = *in;
    r.x.cflag = 0;
    switch (intno) {
    case 0x10: pcservice::video(r); break;
    case 0x13: pcservice::fixed_disk(r); break;
    case 0x21: pcservice::dos(r, *segs); break;
    default: break;
    }
    *out = r;
    return r.x.ax;
}
