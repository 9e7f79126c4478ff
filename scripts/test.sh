#!/usr/bin/env bash
# Builds the toolkit with warnings as errors and runs every test, then builds it
# again with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test there.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

# bakedump reads and writes JSON with the platform's JSON library (headers
# only); a fresh machine gets it here.
if ! dpkg -s nlohmann-json3-dev >/dev/null 2>&1; then
  sudo=$([ "$(id -u)" -eq 0 ] || echo sudo)
  $sudo apt-get update && $sudo apt-get install -y nlohmann-json3-dev
fi

# Tests are switched on explicitly: the main command may have configured the
# same build folder without them. A phase that finds no test fails.
cmake -S . -B build -DBAKE_WERROR=ON -DBAKE_TESTS=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure --no-tests=error -j"$jobs"

cmake -S . -B build-sanitize -DBAKE_WERROR=ON -DBAKE_TESTS=ON -DBAKE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize --output-on-failure --no-tests=error -j"$jobs"
