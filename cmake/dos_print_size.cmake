# Prints the size of a built DOS program: cmake -DFILE=... -P cmake/dos_print_size.cmake
file(SIZE ${FILE} size)
get_filename_component(name ${FILE} NAME)
message("${name}: ${size} bytes")
