// INTLOG.COM: a resident helper of the DOS tests. It logs into C:\INT.LOG the BIOS video
// calls AH=02h and AH=06h, every BIOS disk call and every write to standard output, each
// record appended by its own open, write and close, so that the file is complete on the
// host whatever the machine does next. With /T it also points vectors 41h and 46h at two
// fixed-disk parameter tables of its own, whose landing zones differ from their cylinders.
//
// Records (words little-endian):
//   'V' ax bx cx dx                   a video call, registers going in
//   'D' ax bx cx dx  ax dx flags      a disk call, registers going in, then coming out
//   'W' count bytes...                a write to handle 1, after DOS has done it
// Video and disk calls made while DOS is busy are not logged, so the helper never enters
// DOS from inside DOS.
    .code16
    .section .text.start, "ax", @progbits
    .globl _start
_start:
    jmp install

old10:  .long 0
old13:  .long 0
old21:  .long 0
indos:  .long 0
name:   .asciz "C:\\INT.LOG"
rec:    .space 16

// Fixed-disk parameter tables: cylinders, heads, reduced-write-current and precompensation
// cylinders, ECC burst, control byte, three timeouts, landing zone (offset 12), sectors.
table0: .word 1000
        .byte 4
        .word 0, 0xFFFF
        .byte 0, 0xC0, 0, 0, 0
        .word 305
        .byte 17, 0
table1: .word 1024
        .byte 4
        .word 0, 0xFFFF
        .byte 0, 0xC0, 0, 0, 0
        .word 1023
        .byte 17, 0

isr10:
    cmpb $0x02, %ah
    je 1f
    cmpb $0x06, %ah
    jne 2f
1:  call dos_idle
    jne 2f
    movb $'V', %cs:rec
    call save_in
    pushw %si
    movw $9, %si
    call log_rec
    popw %si
2:  ljmp *%cs:old10

isr13:
    call dos_idle
    jne 1f
    movb $'D', %cs:rec
    call save_in
    pushfw
    lcall *%cs:old13
    pushfw
    movw %ax, %cs:rec+9
    movw %dx, %cs:rec+11
    popw %cs:rec+13
    pushw %si
    movw $15, %si
    call log_rec
    popw %si
    lret $2                     // with the flags of the BIOS
1:  ljmp *%cs:old13

isr21:
    cmpb $0x40, %ah
    jne 1f
    cmpw $1, %bx
    jne 1f
    pushfw
    lcall *%cs:old21
    movb $'W', %cs:rec
    movw %cx, %cs:rec+1
    pushw %si
    movw $3, %si
    call log_rec
    popw %si
    lret $2                     // with the flags of DOS
1:  ljmp *%cs:old21

save_in:
    movw %ax, %cs:rec+1
    movw %bx, %cs:rec+3
    movw %cx, %cs:rec+5
    movw %dx, %cs:rec+7
    ret

// ZF set when DOS is not busy.
dos_idle:
    pushw %ds
    pushw %bx
    ldsw %cs:indos, %bx
    cmpb $0, (%bx)
    popw %bx
    popw %ds
    ret

// Appends SI bytes of rec to the log, and for a 'W' record the CX bytes at DS:DX.
// Keeps every register and the flags.
log_rec:
    pushfw
    pushaw
    pushw %ds
    movw %sp, %bp               // ds 0, di 2, si 4, bp 6, sp 8, bx 10, dx 12, cx 14, ax 16
    pushw %cs
    popw %ds
    movw $name, %dx
    movw $0x3D01, %ax           // open for writing
    call dos
    jnc 1f
    movb $0x3C, %ah             // or create
    xorw %cx, %cx
    call dos
    jc 3f
1:  movw %ax, %bx
    movw $0x4202, %ax           // to the end
    xorw %cx, %cx
    xorw %dx, %dx
    call dos
    movb $0x40, %ah
    movw 4(%bp), %cx
    movw $rec, %dx
    call dos
    cmpb $'W', rec
    jne 2f
    movw 14(%bp), %cx
    movw 12(%bp), %dx
    movw 0(%bp), %ds
    movb $0x40, %ah
    call dos
    pushw %cs
    popw %ds
2:  movb $0x3E, %ah             // close: the host file is written now
    call dos
3:  popw %ds
    popaw
    popfw
    ret

dos:
    pushfw
    lcall *%cs:old21
    ret

// Everything from here on is dropped when the helper stays resident.
install:
    movb $0x34, %ah
    int $0x21
    movw %bx, indos
    movw %es, indos+2
    movw $0x3510, %ax
    int $0x21
    movw %bx, old10
    movw %es, old10+2
    movw $0x3513, %ax
    int $0x21
    movw %bx, old13
    movw %es, old13+2
    movw $0x3521, %ax
    int $0x21
    movw %bx, old21
    movw %es, old21+2
    movw $0x2510, %ax
    movw $isr10, %dx
    int $0x21
    movw $0x2513, %ax
    movw $isr13, %dx
    int $0x21
    movw $0x2521, %ax
    movw $isr21, %dx
    int $0x21

    movb 0x80, %cl              // the command tail: /T installs the tables
    xorb %ch, %ch
    movw $0x81, %si
    cld
1:  jcxz 2f
    lodsb
    decw %cx
    orb $0x20, %al
    cmpb $'t', %al
    jne 1b
    movw $0x2541, %ax
    movw $table0, %dx
    int $0x21
    movw $0x2546, %ax
    movw $table1, %dx
    int $0x21

2:  movw $(install + 15), %dx   // stay resident with everything before install
    movb $4, %cl
    shrw %cl, %dx
    movw $0x3100, %ax
    int $0x21
