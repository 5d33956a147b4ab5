/* PARK.COM: one flat image loaded at offset 0x100 of its segment; the zeroed data
   follows the file in memory and the stack sits at the top of the segment. */
ENTRY(_start)
SECTIONS
{
    . = 0x100;
    .text : { *(.text.start) *(.text .text.*) }
    .rodata : { *(.rodata .rodata.*) }
    .data : { *(.data .data.*) }
    .init_array : { *(.init_array .init_array.* .ctors .ctors.*) }
    .bss (NOLOAD) : {
        __bss_start = .;
        *(.bss .bss.*) *(COMMON)
        __bss_end = .;
    }
    /DISCARD/ : { *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) *(.llvm_addrsig) }
}
ASSERT(SIZEOF(.init_array) == 0, "a .COM runs no static constructors")
ASSERT(__bss_end <= 0xE000, "the image leaves too little room for the stack")
