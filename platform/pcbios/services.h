// The BIOS and DOS services behind int86 and int86x on a PC that is not a real one: the
// simulated AT and the host terminal each provide them. int86.cpp makes the call around
// them (the registers copied in and out, the carry flag), so both make it alike.
#pragma once
#include "platform/regs.h"

namespace pcservice {

// Each service gets the registers of the call with cflag clear and leaves them as the
// service would: results in the registers, cflag set on failure.
void video(REGS& r);            // INT 10h
void fixed_disk(REGS& r);       // INT 13h
void dos(REGS& r, SREGS& segs); // INT 21h

} // namespace pcservice
