// The start of PARK.COM. DOS loads the image at offset 0x100 of one segment (CS = DS =
// ES = SS) with the stack at its top. The compiled code is 386 code (32-bit registers
// and addresses under operand-size prefixes): up to the processor check everything here
// runs on an 8086, and the stack pointer's upper half is cleared before the first call.
    .code16
    .section .text.start, "ax", @progbits
    .globl _start
_start:
    cld
    movb $0x30, %ah             // DOS version: handles and exit codes need 2.0
    int $0x21
    cmpb $2, %al
    jae 1f
    movw $too_old, %dx
    movb $0x09, %ah
    int $0x21
    int $0x20                   // the way out of DOS 1
    // FLAGS bits 12-15 stay set on an 8086 and stay clear on a 286 in real mode.
1:  pushfw
    popw %bx
    movw %bx, %ax
    andw $0x0FFF, %ax
    pushw %ax
    popfw
    pushfw
    popw %ax
    andw $0xF000, %ax
    cmpw $0xF000, %ax
    je 2f
    movw %bx, %ax
    orw $0x7000, %ax
    pushw %ax
    popfw
    pushfw
    popw %ax
    pushw %bx
    popfw
    testw $0x7000, %ax
    jnz 3f
2:  movw $no_386, %dx
    movb $0x09, %ah
    int $0x21
    movw $0x4C01, %ax
    int $0x21
3:  movzwl %sp, %esp
    xorl %ebp, %ebp
    movw $__bss_start, %di      // DOS leaves the memory past the file as it was
    movw $__bss_end, %cx
    subw %di, %cx
    xorb %al, %al
    rep stosb
    calll com_main
    movb $0x4C, %ah             // exit with park's status in AL
    int $0x21

    .section .rodata
too_old:
    .ascii "PARK needs DOS 2.0 or later.\r\n$"
no_386:
    .ascii "PARK needs an 80386 or later processor.\r\n$"
