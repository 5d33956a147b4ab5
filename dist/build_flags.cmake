# The flags Debian builds its packages with (dpkg-buildflags with hardening=+all), for the
# programs that are installed: fortified C library calls, stack protection, a read-only
# relocation table bound at start-up. The sanitizer and fuzz builds check memory
# themselves, and the browser build has no such linker.
option(TAKORIN_HARDEN "Build with Debian's hardening flags" ON)
set(TAKORIN_HARDENED OFF)
if(TAKORIN_HARDEN AND NOT TAKORIN_SANITIZE AND NOT TAKORIN_FUZZ AND NOT EMSCRIPTEN)
  set(TAKORIN_HARDENED ON)
  # _FORTIFY_SOURCE needs the optimizer: glibc warns about it in a build without one.
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()

# The same sources give the same programs wherever they are checked out or built: file
# names the compiler writes into the objects are relative to the source and build folders
# (a Debug build keeps them whole, for the debugger).
if(NOT EMSCRIPTEN)
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=>
                      $<$<NOT:$<CONFIG:Debug>>:-ffile-prefix-map=${CMAKE_BINARY_DIR}/=>)
endif()
