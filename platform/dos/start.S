// The start of TAKORIN.EXE and its one door back to real mode.
//
// DOS loads the image at segment L (CS = L, DS = ES = the PSP). The 16-bit start checks
// DOS, the processor and real mode, builds four segments whose
// base is L * 16 (32-bit code and data with a 4 GB limit, 16-bit code and data of 64 KB
// for the way back), switches to protected mode with the interrupts off, and calls the
// compiled 32-bit code. rm_call switches back to real mode, issues one software interrupt
// with the caller's registers (the interrupts on meanwhile, so that the BIOS clock and the
// keyboard are served), and returns to protected mode with the registers it gave.
//
//   struct RmCall { uint32_t eax, ebx, ecx, edx, esi, edi, ebp;  // 0 .. 27
//                   uint16_t ds, es;     // 28, 30: 0 means the program's own segment
//                   uint16_t flags;      // 32: the flags the interrupt returned
//                   uint8_t intno; };    // 34
//   extern "C" void rm_call(RmCall* call);
#define CODE32 0x08
#define DATA32 0x10
#define CODE16 0x18
#define DATA16 0x20
#define CALL_SIZE 36

#include "platform/pcbios/dos/check_386.inc"

// The data segment registers, stack included, loaded with SELECTOR.
.macro data_segments selector
    movw $\selector, %ax
    movw %ax, %ds
    movw %ax, %es
    movw %ax, %fs
    movw %ax, %gs
    movw %ax, %ss
.endm

    .code16
    .section .text16, "ax", @progbits
    .globl _start16
_start16:
    cld
    movw %ds, %cs:psp_segment
    movw %cs, %ax
    movw %ax, %ds
    movw $0x3000, %ax           // DOS 3.30 or later: AL major, AH minor
    int $0x21
    xchgb %al, %ah
    cmpw $0x031E, %ax
    jae 1f
    movw $too_old, %dx
    jmp fail
1:  jump_unless_386 no_processor
    smsw %ax                    // under EMM386 the processor runs DOS in virtual 8086 mode
    testb $1, %al
    jz 4f
    movw $not_real, %dx
    jmp fail
    // Ctrl-C and Ctrl-Break noticed by DOS go on: INT 23h answers with an IRET (DOS puts
    // the vector back from the PSP when the program ends).
4:  movw $0x2523, %ax
    movw $just_iret, %dx
    int $0x21
    // The segments' base is the load address; the far jump to real mode takes L.
    movw %cs, %ax
    movw %ax, rm_segment
    movw %ax, rm_jump + 3
    movzwl %ax, %eax
    shll $4, %eax
    movl %eax, load_base
    movw %ax, gdt + CODE32 + 2
    movw %ax, gdt + DATA32 + 2
    movw %ax, gdt + CODE16 + 2
    movw %ax, gdt + DATA16 + 2
    shrl $16, %eax
    movb %al, gdt + CODE32 + 4
    movb %al, gdt + DATA32 + 4
    movb %al, gdt + CODE16 + 4
    movb %al, gdt + DATA16 + 4
    movl load_base, %eax
    addl $gdt, %eax
    movl %eax, gdtr + 2
    cli
    lgdtl gdtr
    movl %cr0, %eax
    orb $1, %al
    movl %eax, %cr0
    ljmpl $CODE32, $start32

no_processor:
    movw $no_386, %dx
fail:
    movb $0x09, %ah
    int $0x21
    movw $0x4C01, %ax
    int $0x21

just_iret:
    iret

    // Back in real mode from rm_to_real: the call's registers, the interrupt, the way back.
real_mode:
    movw %cs:rm_segment, %ax
    movw %ax, %ss
    movw $rm_stack_top, %sp
    movw %cs:rm_block + 28, %ax
    testw %ax, %ax
    jnz 1f
    movw %cs:rm_segment, %ax
1:  movw %ax, %ds
    movw %cs:rm_block + 30, %ax
    testw %ax, %ax
    jnz 2f
    movw %cs:rm_segment, %ax
2:  movw %ax, %es
    movl %cs:rm_block + 0, %eax
    movl %cs:rm_block + 4, %ebx
    movl %cs:rm_block + 8, %ecx
    movl %cs:rm_block + 12, %edx
    movl %cs:rm_block + 16, %esi
    movl %cs:rm_block + 20, %edi
    movl %cs:rm_block + 24, %ebp
    sti
    .byte 0xCD                  // INT imm8, the number written by rm_call
rm_int_number:
    .byte 0x00
    cli
    pushfw
    popw %cs:rm_block + 32
    movl %eax, %cs:rm_block + 0
    movl %ebx, %cs:rm_block + 4
    movl %ecx, %cs:rm_block + 8
    movl %edx, %cs:rm_block + 12
    movl %esi, %cs:rm_block + 16
    movl %edi, %cs:rm_block + 20
    movl %ebp, %cs:rm_block + 24
    movw %ds, %cs:rm_block + 28
    movw %es, %cs:rm_block + 30
    movl %cr0, %eax
    orb $1, %al
    movl %eax, %cr0
    ljmpl $CODE32, $back32

    // In the 16-bit protected-mode segment: real-mode limits, then real mode.
rm_to_real:
    data_segments DATA16
    movl %cr0, %eax
    andb $0xFE, %al
    movl %eax, %cr0
rm_jump:
    ljmp $0, $real_mode         // the segment is written at the start

    .code32
    .text
start32:
    data_segments DATA32
    movl $__stack_top, %esp
    movl $__bss_start, %edi     // DOS leaves the memory past the file as it was
    movl $__bss_end, %ecx
    subl %edi, %ecx
    xorb %al, %al
    rep stosb
    movl $__init_array_start, %ebx
6:  cmpl $__init_array_end, %ebx
    jae 7f
    calll *(%ebx)
    addl $4, %ebx
    jmp 6b
7:  calll dos_main
    // dos_main ends the program itself; should it return, its status goes to DOS.
    movb $0x4C, %ah
    movl %eax, rm_block + 0
    movb $0x21, rm_int_number
    jmp 8f

    .globl rm_call
rm_call:
    pushl %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl 20(%esp), %esi
    movl $rm_block, %edi
    movl $CALL_SIZE, %ecx
    rep movsb
    movb rm_block + 34, %al
    movb %al, rm_int_number
8:  movl %esp, saved_esp
    ljmp $CODE16, $rm_to_real
back32:
    data_segments DATA32
    movl saved_esp, %esp
    cld
    movl $rm_block, %esi
    movl 20(%esp), %edi
    movl $CALL_SIZE, %ecx
    rep movsb
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    retl

    .section .data16, "aw", @progbits
    .balign 8
gdt:
    .quad 0
    .byte 0xFF, 0xFF, 0, 0, 0, 0x9A, 0xCF, 0   // 32-bit code, 4 GB
    .byte 0xFF, 0xFF, 0, 0, 0, 0x92, 0xCF, 0   // 32-bit data, 4 GB
    .byte 0xFF, 0xFF, 0, 0, 0, 0x9A, 0x00, 0   // 16-bit code, 64 KB
    .byte 0xFF, 0xFF, 0, 0, 0, 0x92, 0x00, 0   // 16-bit data, 64 KB
gdt_end:
    .balign 4
gdtr:
    .word gdt_end - gdt - 1
    .long 0
    .globl load_base
load_base:
    .long 0
    .globl psp_segment
psp_segment:
    .word 0
rm_segment:
    .word 0
saved_esp:
    .long 0
rm_block:
    .fill CALL_SIZE, 1, 0
too_old:
    .ascii "TAKORIN needs DOS 3.3 or later.\r\n$"
no_386:
    .ascii "TAKORIN needs an 80386 or later processor.\r\n$"
not_real:
    .ascii "TAKORIN needs the processor in real mode: start DOS without EMM386.\r\n$"
    .balign 16
rm_stack:
    .fill 2048, 1, 0
    .globl rm_stack_top
rm_stack_top:
