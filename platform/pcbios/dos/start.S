// The start of PARK.COM. DOS loads the image at offset 0x100 of one segment (CS = DS =
// ES = SS) with the stack at its top. The compiled code is 386 code (32-bit registers
// and addresses under operand-size prefixes): up to the processor check everything here
// runs on an 8086, and the stack pointer's upper half is cleared before the first call.
#include "platform/pcbios/dos/check_386.inc"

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
1:  jump_unless_386 no_processor
    movzwl %sp, %esp
    xorl %ebp, %ebp
    movw $__bss_start, %di      // DOS leaves the memory past the file as it was
    movw $__bss_end, %cx
    subw %di, %cx
    xorb %al, %al
    rep stosb
    calll com_main
    movb $0x4C, %ah             // exit with park's status in AL
    int $0x21
no_processor:
    movw $no_386, %dx
    movb $0x09, %ah
    int $0x21
    movw $0x4C01, %ax
    int $0x21

    .section .rodata
too_old:
    .ascii "PARK needs DOS 2.0 or later.\r\n$"
no_386:
    .ascii "PARK needs an 80386 or later processor.\r\n$"
