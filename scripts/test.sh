#!/usr/bin/env bash
# Builds the toolkit and runs every test in three phases:
#   1. the POSIX build with warnings as errors;
#   2. the POSIX build again under AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. the Windows build (MinGW-w64, warnings as errors), every test run under
#      Wine, and the example tables baked by both builds compared byte for byte.
# Phase numbers as arguments run only those phases (e.g. `scripts/test.sh 3`;
# phase 3's comparison needs phase 1's build). The Windows phase installs its
# tools with scripts/install_windows_tools.sh when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc 2>/dev/null || echo 2)
phases=("$@")
[ ${#phases[@]} -gt 0 ] || phases=(1 2 3)
wanted() { [[ " ${phases[*]} " == *" $1 "* ]]; }
phase() { echo "== phase $1 ($(date -u +%T))"; }

# bakedump reads and writes JSON with the platform's JSON library, and bake
# hashes with xxHash (headers only, both); a fresh machine gets them here.
missing_packages=()
for package in nlohmann-json3-dev libxxhash-dev; do
  dpkg -s "$package" >/dev/null 2>&1 || missing_packages+=("$package")
done
if [ ${#missing_packages[@]} -gt 0 ]; then
  sudo=$([ "$(id -u)" -eq 0 ] || echo sudo)
  $sudo apt-get update && $sudo apt-get install -y "${missing_packages[@]}"
fi

# Tests are switched on explicitly: the main command may have configured the
# same build folder without them. A phase that finds no test fails.
if wanted 1; then
  phase "1: POSIX, warnings as errors"
  start=$SECONDS
  cmake -S . -B build -DBAKE_WERROR=ON -DBAKE_TESTS=ON
  cmake --build build -j"$jobs"
  ctest --test-dir build --output-on-failure --no-tests=error -j"$jobs"
  echo "phase 1: $((SECONDS - start)) s"
fi

if wanted 2; then
  phase "2: POSIX, sanitizers"
  start=$SECONDS
  cmake -S . -B build-sanitize -DBAKE_WERROR=ON -DBAKE_TESTS=ON -DBAKE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
  cmake --build build-sanitize -j"$jobs"
  ctest --test-dir build-sanitize --output-on-failure --no-tests=error -j"$jobs"
  echo "phase 2: $((SECONDS - start)) s"
fi

if wanted 3; then
  phase "3: Windows under Wine"
  start=$SECONDS
  sudo=$([ "$(id -u)" -eq 0 ] || echo sudo)
  $sudo bash scripts/install_windows_tools.sh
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
  cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DBAKE_WERROR=ON -DBAKE_TESTS=ON
  cmake --build build-windows -j"$jobs"
  # Now and then (about one run in five here) Wine fails to start a program, or
  # a program it starts never gets going, when test programs start side by
  # side; such a test gets a second try, with a shorter time limit than the
  # tests' own. A test that fails on its merits fails both tries: every test
  # input is fixed.
  ctest --test-dir build-windows --output-on-failure --no-tests=error -j"$jobs" --timeout 120 \
    --repeat until-pass:2
  if [ -d build/bin ]; then
    bash scripts/compare_windows_examples.sh
  else
    echo "no POSIX build to compare the Windows databases with: run phase 1 first" >&2
    exit 1
  fi
  echo "phase 3: $((SECONDS - start)) s"
fi
