# Cross-compiling the toolkit into native 64-bit Windows console programs with
# MinGW-w64 (Debian's g++-mingw-w64-x86-64-posix, the POSIX threads variant).
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# The C and C++ run-times are linked statically, so the programs need nothing
# beyond the system's own libraries and can be copied to a machine as they
# are. The tests run under Wine (Debian's wine package), through CMake's
# cross-compiling emulator; BAKE_WINE overrides the Wine command.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(BAKE_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${BAKE_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BAKE_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${BAKE_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${BAKE_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

if(NOT DEFINED BAKE_WINE)
  find_program(BAKE_WINE NAMES wine NO_CMAKE_FIND_ROOT_PATH)
endif()
if(BAKE_WINE)
  # One Wine prefix per build folder, made once (scripts/test.sh runs wineboot
  # before the tests), with Wine's own diagnostics silenced so that they do not
  # mix with the programs' standard error.
  set(BAKE_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${BAKE_WINEPREFIX} WINEDEBUG=-all ${BAKE_WINE})
endif()
