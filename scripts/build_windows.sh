#!/usr/bin/env bash
# Builds the Windows programs (64-bit console programs, C and C++ run-times
# linked in) into build-windows/bin with the MinGW-w64 cross compiler.
# Extra arguments go to CMake, e.g. -DBAKE_TESTS=ON -DBAKE_WERROR=ON.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DBAKE_TESTS=OFF "$@"
cmake --build build-windows -j2
