#!/usr/bin/env bash
# Builds the toolkit and runs every test in three phases:
#   1. the POSIX build with warnings as errors;
#   2. the POSIX build again under AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. the Windows build (MinGW-w64, warnings as errors), every test run under
#      Wine, and the example tables baked by both builds compared byte for byte.
# The Windows phase needs the tools scripts/install_windows_tools.sh installs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=2

phase() { echo "== $1 ($(date -u +%T))"; }

phase "1: POSIX, warnings as errors"
cmake -S . -B build -DBAKE_WERROR=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

phase "2: POSIX, sanitizers"
cmake -S . -B build-sanitize -DBAKE_WERROR=ON -DBAKE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

phase "3: Windows under Wine"
start=$SECONDS
for tool in x86_64-w64-mingw32-g++-posix wine; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing: run scripts/install_windows_tools.sh (as root)" >&2
    exit 1
  fi
done
# One Wine prefix for the whole phase (the toolchain file's emulator uses the
# same one), made once, with a Wine server kept running between the programs
# instead of one started for each.
export WINEPREFIX="$root/build-windows/wineprefix" WINEDEBUG=-all
mkdir -p "$root/build-windows"
# A server that is already running for this prefix serves as well.
wineserver --persistent 2>/dev/null || true
trap 'wineserver --kill >/dev/null 2>&1 || true' EXIT
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  # Without a display nothing is shown; Mono and Gecko are not wanted.
  WINEDLLOVERRIDES="mscoree,mshtml=" wineboot --init >/dev/null 2>&1
fi
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DBAKE_WERROR=ON
cmake --build build-windows -j"$jobs"
# Now and then (about one run in five here) Wine fails to start a program, or
# a program it starts never gets going, when test programs start side by
# side; such a test gets a second try, with a shorter time limit than the
# tests' own. A test that fails on its merits fails both tries: every test
# input is fixed.
ctest --test-dir build-windows --output-on-failure -j"$jobs" --timeout 120 --repeat until-pass:2
bash scripts/compare_windows_examples.sh
echo "Windows phase: $((SECONDS - start)) s"
