# The DOS build: programs compiled with clang for the 386, freestanding (no C library: the
# system code is ours), and linked by ld.lld into one flat image.
#   add_dos_com(TARGET FILE.COM SOURCES...): a .COM of 16-bit real-mode code at offset 0x100
#     (platform/pcbios/dos/com.ld): PARK.COM and the test programs.
#   add_dos_exe(TARGET FILE.EXE SOURCES...): a .EXE of 32-bit code that runs in protected
#     mode (platform/dos/start.S and exe.ld): TAKORIN.EXE.
# Each builds its file in the current binary folder with a link map beside it and prints its
# size. TAKORIN_DOS says whether clang and ld.lld are at hand, TAKORIN_DOS_EXE whether the
# .EXE's builtins are too.
find_program(TAKORIN_DOS_CXX NAMES clang++ clang++-14)
if(TAKORIN_DOS_CXX)
  # The objects are LLVM bitcode (link-time optimisation): the linker of clang's own LLVM
  # release reads them, so it is taken from clang's folder first.
  get_filename_component(llvm_bin ${TAKORIN_DOS_CXX} REALPATH)
  get_filename_component(llvm_bin ${llvm_bin} DIRECTORY)
  set(TAKORIN_DOS_LLVM_BIN ${llvm_bin} CACHE INTERNAL "")
  find_program(TAKORIN_DOS_LD NAMES ld.lld HINTS ${llvm_bin} NO_DEFAULT_PATH)
endif()
find_program(TAKORIN_DOS_LD NAMES ld.lld ld.lld-14)
set(TAKORIN_DOS OFF)
set(TAKORIN_DOS_EXE OFF)
if(NOT TAKORIN_DOS_CXX OR NOT TAKORIN_DOS_LD)
  message(STATUS "clang or ld.lld not found: PARK.COM and TAKORIN.EXE are not built")
  return()
endif()
set(TAKORIN_DOS ON)
find_file(TAKORIN_DOS_BUILTINS libclang_rt.builtins-i386.a
  PATHS ${TAKORIN_DOS_LLVM_BIN}/../lib/clang PATH_SUFFIXES 14.0.6/lib/linux 14/lib/linux
  NO_DEFAULT_PATH)
if(TAKORIN_DOS_BUILTINS)
  set(TAKORIN_DOS_EXE ON)
else()
  message(STATUS "clang's i386 builtins not found: TAKORIN.EXE is not built")
endif()

set(dos_common
  -march=i386 -ffreestanding -nostdinc++ -nostdlibinc -fno-exceptions -fno-rtti
  -fno-asynchronous-unwind-tables -fno-pic -fno-stack-protector -Os -std=c++20
  -isystem ${CMAKE_SOURCE_DIR}/platform/pcbios/dos/include
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
if(TAKORIN_WERROR)
  list(APPEND dos_common -Werror)
endif()
# .COM: 16-bit code (clang emits 386 instructions with operand-size prefixes), one segment.
set(TAKORIN_DOS_COM_ASM_FLAGS --target=i386-unknown-none -m16 -I${CMAKE_SOURCE_DIR})
set(TAKORIN_DOS_COM_FLAGS ${TAKORIN_DOS_COM_ASM_FLAGS} ${dos_common})
# .EXE: no floating-point unit (a 386SX or 486SX has none, and the program's figures are
# whole); clang notices constants the program declares and never uses, the host compiler
# does not.
set(TAKORIN_DOS_EXE_ASM_FLAGS --target=i386-unknown-none -m32 -I${CMAKE_SOURCE_DIR})
set(TAKORIN_DOS_EXE_FLAGS ${TAKORIN_DOS_EXE_ASM_FLAGS} -mno-80387 -fno-threadsafe-statics
    ${dos_common} -Wno-unused-const-variable)

# The objects of SOURCES for TARGET, compiled with the flags of KIND (COM or EXE), into
# OUT_VAR. A source generated in the binary folder keeps its path below it.
function(dos_objects out_var target kind)
  set(objects)
  foreach(src ${ARGN})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
    if(rel MATCHES "^\\.\\.")
      file(RELATIVE_PATH rel ${CMAKE_BINARY_DIR} ${src})
      set(rel generated/${rel})
    endif()
    set(obj ${CMAKE_CURRENT_BINARY_DIR}/${target}.dir/${rel}.o)
    get_filename_component(obj_dir ${obj} DIRECTORY)
    file(MAKE_DIRECTORY ${obj_dir})
    if(src MATCHES "\\.S$")
      set(flags ${TAKORIN_DOS_${kind}_ASM_FLAGS})
    else()
      set(flags ${TAKORIN_DOS_${kind}_FLAGS})
      # The C library's own functions stay ordinary code: link-time optimisation must not
      # drop what the code generator calls at the very end.
      if(NOT src MATCHES "/libc\\.cpp$")
        list(APPEND flags -flto)
      endif()
    endif()
    add_custom_command(OUTPUT ${obj}
      COMMAND ${TAKORIN_DOS_CXX} ${flags} -MD -MF ${obj}.d -c ${src} -o ${obj}
      DEPENDS ${src} DEPFILE ${obj}.d
      COMMENT "Compiling ${rel} for DOS" VERBATIM)
    list(APPEND objects ${obj})
  endforeach()
  set(${out_var} ${objects} PARENT_SCOPE)
endfunction()

# FILE linked from OBJECTS by ld.lld with the script LD_SCRIPT and the options after it,
# its size printed by PRINT (a script of this folder): the target TARGET.
function(dos_link target file ld_script print objects)
  get_filename_component(stem ${file} NAME_WE)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${file})
  add_custom_command(OUTPUT ${out} ${CMAKE_CURRENT_BINARY_DIR}/${stem}.map
    COMMAND ${TAKORIN_DOS_LD} -T ${ld_script} --oformat=binary ${ARGN}
            -Map=${CMAKE_CURRENT_BINARY_DIR}/${stem}.map -o ${out} ${objects}
    COMMAND ${CMAKE_COMMAND} -DFILE=${out} -P ${CMAKE_SOURCE_DIR}/cmake/${print}
    DEPENDS ${objects} ${ld_script} ${CMAKE_SOURCE_DIR}/cmake/${print}
    COMMENT "Linking ${file}" VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${out})
endfunction()

function(add_dos_com target file)
  dos_objects(objects ${target} COM ${ARGN})
  dos_link(${target} ${file} ${CMAKE_SOURCE_DIR}/platform/pcbios/dos/com.ld dos_print_size.cmake
           "${objects}")
  set_target_properties(${target} PROPERTIES COM_FILE ${CMAKE_CURRENT_BINARY_DIR}/${file})
endfunction()

function(add_dos_exe target file)
  dos_objects(objects ${target} EXE ${ARGN})
  dos_link(${target} ${file} ${CMAKE_SOURCE_DIR}/platform/dos/exe.ld dos_print_exe.cmake
           "${objects}" --gc-sections ${TAKORIN_DOS_BUILTINS})
  set_target_properties(${target} PROPERTIES EXE_FILE ${CMAKE_CURRENT_BINARY_DIR}/${file})
endfunction()
