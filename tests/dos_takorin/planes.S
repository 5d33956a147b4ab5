// PLANES.COM: a resident helper of the TAKORIN.EXE tests in DOSBox.
//
// Resident (PLANES): it takes over INT 16h. Whenever a program asks the BIOS keyboard
// service for a key (AH = 00h, 01h, 10h or 11h) in the 640 x 480 graphics mode and the
// keystroke at the head of the BIOS buffer is F12 (scan code 86h, no character), the
// keystroke is taken away and the four planes of display memory are written to
// C:\SHOTnn.PLN (nn counting from 00): plane 0 first, 38,400 bytes each, then a word, the
// paragraphs of DOS memory that the running program owns (its blocks in the chain of
// memory control blocks, its environment included). The program never sees the key. A
// program that waits for a key (AH = 00h, 10h) waits here until one that is not F12 comes,
// so that a dump asked for while it waits is made too; meanwhile, and before it answers a
// poll, it asks the handlers below it whether a key waits, so that one that types keys
// (STEPS.COM, resident before it) types them here as it does for the program. The graphics controller's index and
// Read Map Select are put back as they were; a dump is skipped while DOS is busy. The first
// time a program asks for a key in that mode the helper makes C:\GRAPHICS.ON (empty), so
// that a test knows when keys reach the program rather than DOS's prompt.
//
// PLANES M: appends three bytes to C:\MODE.BIN, the BIOS video mode and the largest free
// block of DOS memory in paragraphs (a word), and ends.
#include "../support/dos_resident.inc"
    .code16
    .section .text.start, "ax", @progbits
    .globl _start
_start:
    jmp begin

old16:  .long 0
indos:  .long 0
shot:   .ascii "C:\\SHOT"
digits: .asciz "00.PLN"
mode_name: .asciz "C:\\MODE.BIN"
ready_name: .asciz "C:\\GRAPHICS.ON"
ready:  .byte 0
handle: .word 0
record: .space 4
saved_ss: .word 0
saved_sp: .word 0
gc_index: .byte 0
gc_map: .byte 0

hook16:
    cmpb $0x00, %ah
    je waiting
    cmpb $0x10, %ah
    je waiting
    cmpb $0x01, %ah
    je polling
    cmpb $0x11, %ah
    je polling
chain:
    ljmp *%cs:old16
// The last look at the buffer and the BIOS's reading of it come with interrupts off: the
// BIOS call below comes back with them on, and an F12 that came in between would reach the
// plain calls' BIOS, which takes it away as a key it does not know; the waiting one then
// waits inside the BIOS, where every later F12 is thrown away unseen until another key.
polling:
    call take_f12
    jc polling
    call ask_below
    cli
    call take_f12
    jc polling
    jmp chain
waiting:
    sti
1:  call take_f12
    jc 1b                       // a dump was made: look again
    call ask_below
    cli
    call take_f12
    jc waiting
    pushw %ds
    pushw %bx
    movw $0x40, %bx
    movw %bx, %ds
    movw 0x1A, %bx
    cmpw 0x1C, %bx
    popw %bx
    popw %ds
    jne chain                   // a key waits: the BIOS reads it
    sti                         // the HLT in its shadow: no interrupt comes between them
    hlt                         // until the next interrupt (a key, the clock)
    jmp 1b

// The handlers below this one asked whether a key waits, as a program polling would: a
// helper there that types keys when asked (STEPS.COM) puts its next one in the buffer, so
// that it comes while this one waits, and an F12 it types is seen here. The enhanced call
// (AH = 11h): the plain one's BIOS takes an F12 away as a key it does not know.
ask_below:
    pushw %ax
    movb $0x11, %ah
    pushfw
    lcall *%cs:old16
    popw %ax
    ret

// Carry set when an F12 at the head of the buffer was taken and the planes dumped.
take_f12:
    pushw %ds
    pushw %ax
    pushw %bx
    movw $0x40, %ax
    movw %ax, %ds
    cmpb $0x12, 0x49            // the 640 x 480 x 16 mode
    jne 9f
    cmpb $0, %cs:ready
    jne 2f
    call say_ready
2:  movw 0x1A, %bx              // head
    cmpw 0x1C, %bx              // tail
    je 9f
    cmpw $0x8600, (%bx)
    jne 9f
    addw $2, %bx
    cmpw 0x82, %bx              // the end of the buffer
    jb 1f
    movw 0x80, %bx
1:  movw %bx, 0x1A
    call dump
    popw %bx
    popw %ax
    popw %ds
    stc
    ret
9:  popw %bx
    popw %ax
    popw %ds
    clc
    ret

dump:
    pushaw
    pushw %ds
    pushw %es
    lesw %cs:indos, %bx
    cmpb $0, %es:(%bx)
    jne 8f
    movw %ss, %cs:saved_ss
    movw %sp, %cs:saved_sp
    movw %cs, %ax
    movw %ax, %ss
    movw $stack_top, %sp
    movw %ax, %ds
    movb $0x3C, %ah             // create
    xorw %cx, %cx
    movw $shot, %dx
    int $0x21
    jc 7f
    movw %ax, handle
    movw $0x3CE, %dx
    inb %dx, %al
    movb %al, gc_index
    movb $4, %al
    outb %al, %dx
    incw %dx
    inb %dx, %al
    movb %al, gc_map
    xorb %bl, %bl
1:  movw $0x3CE, %dx            // Read Map Select <- plane
    movb $4, %al
    outb %al, %dx
    incw %dx
    movb %bl, %al
    outb %al, %dx
    pushw %bx
    pushw %ds
    movb $0x40, %ah
    movw %cs:handle, %bx
    movw $38400, %cx
    movw $0xA000, %dx
    movw %dx, %ds
    xorw %dx, %dx
    int $0x21
    popw %ds
    popw %bx
    incb %bl
    cmpb $4, %bl
    jb 1b
    movw $0x3CE, %dx
    movb $4, %al
    outb %al, %dx
    incw %dx
    movb gc_map, %al
    outb %al, %dx
    decw %dx
    movb gc_index, %al
    outb %al, %dx
    call owned_memory
    movw %bx, record
    movb $0x40, %ah
    movw handle, %bx
    movw $2, %cx
    movw $record, %dx
    int $0x21
    movb $0x3E, %ah
    movw handle, %bx
    int $0x21
    // The next name: 00 to 99.
    incb digits + 1
    cmpb $'9', digits + 1
    jbe 7f
    movb $'0', digits + 1
    incb digits
7:  movw %cs:saved_ss, %ss
    movw %cs:saved_sp, %sp
8:  popw %es
    popw %ds
    popaw
    ret

say_ready:
    pushaw
    pushw %ds
    pushw %es
    lesw %cs:indos, %bx
    cmpb $0, %es:(%bx)
    jne 1f
    movb $1, %cs:ready
    movw %cs, %ax
    movw %ax, %ds
    movb $0x3C, %ah
    xorw %cx, %cx
    movw $ready_name, %dx
    int $0x21
    jc 1f
    movw %ax, %bx
    movb $0x3E, %ah
    int $0x21
1:  popw %es
    popw %ds
    popaw
    ret

// BX = the paragraphs of the blocks that the current process owns.
owned_memory:
    movb $0x62, %ah             // the current process: BX = its PSP
    int $0x21
    movw %bx, %dx
    movb $0x52, %ah             // the list of lists: the first block's segment at ES:BX-2
    int $0x21
    movw %es:-2(%bx), %ax
    xorw %cx, %cx
1:  movw %ax, %es
    cmpw %dx, %es:1             // the owner
    jne 2f
    addw %es:3, %cx             // the size
2:  cmpb $'Z', %es:0            // the last block
    je 3f
    addw %es:3, %ax
    incw %ax
    jmp 1b
3:  movw %cx, %bx
    ret

// BX = the largest free block of DOS memory in paragraphs.
free_memory:
    movb $0x48, %ah
    movw $0xFFFF, %bx
    int $0x21
    ret

    .balign 2
stack:
    .space 512
stack_top:
resident_end:

begin:
    KEEP_ONLY_PROGRAM program_end, stack_top
    cmpb $0, 0x80               // PLANES M: the mode record
    je install
    movb $0x3D, %ah             // open for writing, or create
    movb $0x01, %al
    movw $mode_name, %dx
    int $0x21
    jnc 1f
    movb $0x3C, %ah
    xorw %cx, %cx
    int $0x21
    jc 2f
1:  movw %ax, handle
    movw $0x4202, %ax           // to the end
    movw handle, %bx
    xorw %cx, %cx
    xorw %dx, %dx
    int $0x21
    pushw %ds
    movw $0x40, %ax
    movw %ax, %ds
    movb 0x49, %al
    popw %ds
    movb %al, record
    call free_memory
    movw %bx, record + 1
    movb $0x40, %ah
    movw handle, %bx
    movw $3, %cx
    movw $record, %dx
    int $0x21
    movb $0x3E, %ah
    int $0x21
2:  movw $0x4C00, %ax
    int $0x21

install:
    movb $0x34, %ah             // the InDOS flag
    int $0x21
    movw %bx, indos
    movw %es, indos + 2
    STAY_OVER_INT16 hook16, old16, resident_end
program_end:
