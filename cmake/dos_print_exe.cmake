# Prints the size of a built DOS .EXE and the memory DOS gives it to load (the file's image
# and the header's minimum allocation), and writes the table of both, read from the link
# map beside it, to STEM.sizes.md there (README.md's table of TAKORIN.EXE is that file):
#   cmake -DFILE=... -P cmake/dos_print_exe.cmake
file(SIZE ${FILE} size)
file(READ ${FILE} header LIMIT 12 HEX)
string(SUBSTRING ${header} 20 4 min_hex) # bytes 10-11, little-endian paragraphs
string(SUBSTRING ${min_hex} 2 2 hi)
string(SUBSTRING ${min_hex} 0 2 lo)
math(EXPR paragraphs "0x${hi}${lo}")
math(EXPR memory "${size} - 32 + ${paragraphs} * 16")
get_filename_component(name ${FILE} NAME)
get_filename_component(dir ${FILE} DIRECTORY)
get_filename_component(stem ${FILE} NAME_WE)
message("${name}: ${size} bytes; ${memory} bytes of memory to load (image, zeroed data, stack), the far heap beside it")

# An output section's size, or a symbol's address, from the map.
file(STRINGS ${dir}/${stem}.map map)
function(from_map out pattern)
  foreach(line ${map})
    if(line MATCHES "${pattern}")
      math(EXPR value "0x${CMAKE_MATCH_1}")
      set(${out} ${value} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${stem}.map has no line ${pattern}")
endfunction()
set(section "^ +[0-9a-f]+ +[0-9a-f]+ +([0-9a-f]+) +[0-9]+ ")
set(symbol "^ +([0-9a-f]+) +[0-9a-f]+ +0 +[0-9]+ +")
from_map(code "${section}\\.text$")
from_map(constants "${section}\\.rodata$")
from_map(bss_start "${symbol}__bss_start = \\.$")
from_map(bss_end "${symbol}__bss_end = \\.$")
from_map(stack "${section} +\\. \\+= [0-9]+$")
math(EXPR zeroed "${bss_end} - ${bss_start}")

# Figures with thousands separated by commas, as the README writes them.
function(grouped out n)
  set(text "")
  while(n GREATER_EQUAL 1000)
    math(EXPR rest "${n} % 1000")
    math(EXPR n "${n} / 1000")
    string(LENGTH "${rest}" digits)
    math(EXPR missing "3 - ${digits}")
    string(SUBSTRING "000" 0 ${missing} pad)
    set(rest "${pad}${rest}")
    set(text ",${rest}${text}")
  endwhile()
  set(${out} "${n}${text}" PARENT_SCOPE)
endfunction()
foreach(v size memory code constants zeroed stack)
  grouped(${v}_text ${${v}})
endforeach()
file(WRITE ${dir}/${stem}.sizes.md
"| ${name} | Bytes |
|---|---|
| the file (code ${code_text}, constant data ${constants_text}, the rest the 16-bit start and data) | ${size_text} |
| loaded: the image, zeroed data (${zeroed_text}) and the stack (${stack_text}) | ${memory_text} |
")
