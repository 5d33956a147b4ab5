// The one place where a register block meets the machine: loads the registers (and DS
// and ES when a segment block is given), issues the software interrupt, and stores the
// registers, the flags and the carry it returns.
//
//   uint16_t dos_int(uint32_t intno, REGS* in, REGS* out, SREGS* segs);  // segs may be 0
//
// Offsets in REGS: ax 0, bx 2, cx 4, dx 6, si 8, di 10, cflag 12, flags 14; in SREGS:
// es 0, ds 6. An interrupt number without a stub here is not issued: the registers come
// back unchanged with the carry set.
    .code16
    .text
    .globl dos_int
dos_int:
    pushl %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    pushw %ds
    pushw %es
    // The return address and the saved registers take 24 bytes below the arguments.
    movl 24(%esp), %eax
    movb %al, number
    movl 28(%esp), %esi         // in
    movl 36(%esp), %ebp         // segs, read through SS (= DS in a .COM)
    testl %ebp, %ebp
    jz 1f
    movw 0(%ebp), %es
1:  movw 0(%esi), %ax
    movw 2(%esi), %bx
    movw 4(%esi), %cx
    movw 6(%esi), %dx
    movw 10(%esi), %di
    movw 8(%esi), %si
    testl %ebp, %ebp            // DS last: the block is read through it
    jz 2f
    movw 6(%ebp), %ds
2:  cmpb $0x10, %cs:number      // the flags going in carry nothing
    je int_10
    cmpb $0x13, %cs:number
    je int_13
    cmpb $0x21, %cs:number
    je int_21
    stc
    jmp 3f
int_10:
    int $0x10
    jmp 3f
int_13:
    int $0x13
    jmp 3f
int_21:
    int $0x21
3:  pushfw
    cld
    pushw %ds
    pushw %es
    pushw %si
    pushw %ss
    popw %ds
    movl 40(%esp), %esi         // out: 8 bytes pushed since the arguments were read
    movw %ax, 0(%esi)
    movw %bx, 2(%esi)
    movw %cx, 4(%esi)
    movw %dx, 6(%esi)
    movw %di, 10(%esi)
    popw 8(%esi)
    popw %bx                    // ES
    popw %cx                    // DS
    popw %dx                    // flags
    movw %dx, 14(%esi)
    andw $1, %dx
    movw %dx, 12(%esi)
    movl 36(%esp), %ebp         // segs
    testl %ebp, %ebp
    jz 4f
    movw %bx, 0(%ebp)
    movw %cx, 6(%ebp)
4:  movzwl 0(%esi), %eax
    popw %es
    popw %ds
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    retl

    .local number
    .comm number, 1, 1
