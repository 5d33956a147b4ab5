// STEPS.COM: the resident helper of the DOS benchmark. It drives a program through a list
// of keystrokes and stamps the time at which each step ends.
//
// STEPS (install): reads C:\STEPS.KEY (words: a BIOS keystroke, scan code high, or FFnnh
// for a pause of nn clock ticks before the next keystroke; at most 64), sets the timer's
// channel 0 to count down linearly (mode 2, the same 18.2 Hz), stamps the start and stays
// resident over INT 16h. Whenever a program asks the BIOS keyboard service for a key
// (AH = 00h, 01h, 10h or 11h) in the 640 x 480 graphics mode while the buffer is empty
// and a step is under way, the step has ended: the time is stamped and, after the pause if
// one comes first, the next keystroke goes into the BIOS buffer. The keyboard calls during
// a pause are counted.
//
// STEPS D: writes the stamps to C:\STEPS.LOG, 8 bytes each (the clock ticks' low word, the
// timer's count within the tick, the calls counted, the keystroke that began the step),
// puts the timer back to mode 3 and ends. The first stamp is the start.
#include "../../support/dos_resident.inc"
    .code16
    .section .text.start, "ax", @progbits
    .globl _start
_start:
    jmp begin

signature: .ascii "STEPS1"
old16:  .long 0
keys:   .space 128                  // the keystroke list, 0 ends it
next_key: .word 0                   // index into keys, in bytes
busy:   .byte 1                     // a step is under way
pausing: .byte 0
pause_end: .word 0
polls:  .word 0
current: .word 0                    // the keystroke that began the step
stamps: .space 8 * 72
stamp_count: .word 0

hook16:
    cmpb $0x00, %ah
    je 1f
    cmpb $0x01, %ah
    je 1f
    cmpb $0x10, %ah
    je 1f
    cmpb $0x11, %ah
    je 1f
    ljmp *%cs:old16
1:  pushw %ds
    pushw %ax
    pushw %bx
    movw $0x40, %ax
    movw %ax, %ds
    cmpb $0x12, 0x49                // only in the 640 x 480 x 16 mode: a screen is shown
    jne 9f
    movw 0x1A, %bx
    cmpw 0x1C, %bx
    jne 9f                          // a key waits: nothing ended
    cmpb $0, %cs:pausing
    jne 5f
    cmpb $0, %cs:busy
    je 9f
    call stamp                      // the step has ended
    movb $0, %cs:busy
    movw $0, %cs:polls
    movw %cs:next_key, %bx
    movw %cs:keys(%bx), %ax
    cmpb $0xFF, %ah
    jne 6f
    addw $2, %cs:next_key           // a pause first
    xorb %ah, %ah
    addw 0x6C, %ax
    movw %ax, %cs:pause_end
    movb $1, %cs:pausing
    jmp 9f
5:  incw %cs:polls
    movw 0x6C, %ax
    subw %cs:pause_end, %ax
    js 9f
    movb $0, %cs:pausing
    call stamp                      // the pause's end, with its calls
6:  movw %cs:next_key, %bx
    movw %cs:keys(%bx), %ax
    testw %ax, %ax
    jz 9f                           // the list is done
    addw $2, %cs:next_key
    movw %ax, %cs:current
    movb $1, %cs:busy
    movw 0x1C, %bx                  // into the BIOS buffer at its tail
    movw %ax, (%bx)
    addw $2, %bx
    cmpw 0x82, %bx
    jb 7f
    movw 0x80, %bx
7:  movw %bx, 0x1C
9:  popw %bx
    popw %ax
    popw %ds
    ljmp *%cs:old16

// One stamp: ticks, the count within the tick, the calls counted, the keystroke. DS is the
// BIOS data segment.
stamp:
    pushw %ax
    pushw %bx
    pushw %cx
    pushw %dx
    pushfw
    cli
    movw %cs:stamp_count, %bx
    cmpw $72, %bx
    jae 8f
    shlw $3, %bx
    xorb %al, %al                   // latch channel 0
    outb %al, $0x43
    inb $0x40, %al
    movb %al, %cl
    inb $0x40, %al
    movb %al, %ch
    movw 0x6C, %dx
    movb $0x0A, %al                 // a tick waiting in the interrupt controller counts
    outb %al, $0x20
    inb $0x20, %al
    testb $1, %al
    jz 2f
    cmpw $0x8000, %cx
    jb 2f
    incw %dx
2:  movw %dx, %cs:stamps(%bx)
    negw %cx                        // counted down from 65536
    movw %cx, %cs:stamps + 2(%bx)
    movw %cs:polls, %ax
    movw %ax, %cs:stamps + 4(%bx)
    movw %cs:current, %ax
    movw %ax, %cs:stamps + 6(%bx)
    incw %cs:stamp_count
8:  popfw
    popw %dx
    popw %cx
    popw %bx
    popw %ax
    ret

    .balign 2
resident_end:

key_name: .asciz "C:\\STEPS.KEY"
log_name: .asciz "C:\\STEPS.LOG"
handle: .word 0

begin:
    KEEP_ONLY_PROGRAM program_end, stack_top
    cmpb $0, 0x80                   // STEPS D: the stamps
    jne dump

    movw $0x3D00, %ax               // the keystroke list
    movw $key_name, %dx
    int $0x21
    jc 1f
    movw %ax, %bx
    movb $0x3F, %ah
    movw $126, %cx
    movw $keys, %dx
    int $0x21
    movb $0x3E, %ah
    int $0x21
1:  movb $0x34, %al                 // channel 0, both bytes, mode 2, 65536
    outb %al, $0x43
    xorb %al, %al
    outb %al, $0x40
    outb %al, $0x40
    pushw %ds
    movw $0x40, %ax
    movw %ax, %ds
    call stamp
    popw %ds
    STAY_OVER_INT16 hook16, old16, resident_end

dump:
    movb $0x36, %al                 // channel 0 back to mode 3
    outb %al, $0x43
    xorb %al, %al
    outb %al, $0x40
    outb %al, $0x40
    movw $0x3516, %ax               // the resident copy: ES
    int $0x21
    movw $signature, %si
    movw %si, %di
    movw $6, %cx
    repe cmpsb
    jne 9f
    movb $0x3C, %ah
    xorw %cx, %cx
    movw $log_name, %dx
    int $0x21
    jc 9f
    movw %ax, handle
    movw %es:stamp_count, %cx
    shlw $3, %cx
    movw handle, %bx
    pushw %ds
    pushw %es
    popw %ds
    movw $stamps, %dx
    movb $0x40, %ah
    int $0x21
    popw %ds
    movb $0x3E, %ah
    movw handle, %bx
    int $0x21
9:  movw $0x4C00, %ax
    int $0x21

    .balign 2
    .space 256
stack_top:
program_end:
