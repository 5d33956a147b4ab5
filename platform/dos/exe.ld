/* TAKORIN.EXE: an MZ header without relocations, then one image whose addresses are
   offsets from two paragraphs below its load segment: the header is linked at offset 0 and
   the image that DOS loads behind it at 32, so the header's CS and SS of -2 paragraphs
   make every offset the address the linker gave. The 16-bit start and the real-mode door
   come first (they run in real mode, so they must lie in the first 64 KB); the compiled
   32-bit code and data follow; the zeroed data and the stack come after the file, as the
   header's minimum allocation asks DOS for them. */
ENTRY(_start16)
SECTIONS
{
    .mz 0 : {
        SHORT(0x5A4D)                                   /* "MZ" */
        SHORT(__image_end % 512)                        /* bytes in the last page */
        SHORT((__image_end + 511) / 512)                /* pages of the file */
        SHORT(0)                                        /* relocations */
        SHORT(2)                                        /* header: 2 paragraphs */
        SHORT((__stack_top - __image_end + 15) / 16)    /* minimum allocation */
        SHORT((__stack_top - __image_end + 15) / 16)    /* maximum: the rest stays free */
        SHORT(0xFFFE)                                   /* SS, relative */
        SHORT(rm_stack_top)                             /* SP: the real-mode stack */
        SHORT(0)                                        /* checksum */
        SHORT(_start16)                                 /* IP */
        SHORT(0xFFFE)                                   /* CS, relative */
        SHORT(0x1C)                                     /* relocation table */
        SHORT(0)                                        /* overlay */
        LONG(0)                                         /* to 32 bytes */
    }
    .text16 32 : { *(.text16) *(.data16) }
    .text : { *(.text .text.*) }
    .rodata : { *(.rodata .rodata.*) }
    .init_array : {
        __init_array_start = .;
        KEEP(*(.init_array .init_array.* .ctors .ctors.*))
        __init_array_end = .;
    }
    .data : {
        *(.data .data.*)
        . = ALIGN(16);
        __image_end = .;
    }
    .bss (NOLOAD) : {
        __bss_start = .;
        *(.bss .bss.*) *(COMMON)
        __bss_end = .;
        . = ALIGN(16);
        . += 24576;
        __stack_top = .;
    }
    /DISCARD/ : { *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) *(.llvm_addrsig) }
}
ASSERT(ADDR(.text16) + SIZEOF(.text16) <= 0x10000, "the real-mode part must fit its segment")
ASSERT(__stack_top < 0x90000, "TAKORIN.EXE leaves too little conventional memory")
