# Prints the size of a built DOS .EXE and the memory DOS gives it to load (the file's image
# and the header's minimum allocation): cmake -DFILE=... -P cmake/dos_print_exe.cmake
file(SIZE ${FILE} size)
file(READ ${FILE} header LIMIT 12 HEX)
string(SUBSTRING ${header} 20 4 min_hex) # bytes 10-11, little-endian paragraphs
string(SUBSTRING ${min_hex} 2 2 hi)
string(SUBSTRING ${min_hex} 0 2 lo)
math(EXPR paragraphs "0x${hi}${lo}")
math(EXPR memory "${size} - 32 + ${paragraphs} * 16")
get_filename_component(name ${FILE} NAME)
message("${name}: ${size} bytes; ${memory} bytes of memory to load (image, zeroed data, stack), the far heap beside it")
