#!/usr/bin/env bash
# Installs what the Windows build and its tests need, when it is missing:
# Debian's MinGW-w64 cross compiler (POSIX threads variant), Wine, and the
# GoogleTest sources the cross build compiles. Needs root (apt-get).
set -euo pipefail

missing=()
command -v x86_64-w64-mingw32-g++-posix >/dev/null || missing+=(g++-mingw-w64-x86-64-posix)
command -v wine >/dev/null || missing+=(wine wine64)
[ -f /usr/src/googletest/CMakeLists.txt ] || missing+=(googletest)
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q "${missing[@]}"
