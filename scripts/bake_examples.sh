#!/usr/bin/env bash
# Builds the toolkit and bakes the example tables of examples/<program>/ with
# `bake examples OUT` (default OUT: out/examples), then shows what was written.
#
# It never deletes what it did not make: OUT must be missing, empty, or an
# output folder an earlier run of this script (or bake) made (it holds
# .bake/, or only databases); any other folder is refused. bake itself replaces only its own
# databases there, and builds only what changed since its last run.
set -euo pipefail

usage() {
  cat <<'USAGE'
Usage: bash scripts/bake_examples.sh [OUT]

Builds the toolkit (cmake -S . -B build, then cmake --build build, with the
build's progress shown) and runs `build/bin/bake examples OUT`: every builder
on its example tables, each database into OUT (default: out/examples). A
second run builds only what changed. OUT must be missing, empty, or a folder
that bake made; nothing else is touched.
USAGE
}

case "${1:-}" in
  -h|--help) usage; exit 0 ;;
  -*) echo "bake_examples.sh: unknown option \"$1\"" >&2; usage >&2; exit 2 ;;
esac
if [ $# -gt 1 ]; then usage >&2; exit 2; fi

cd "$(dirname "$0")/.."
root=$(pwd)
out=${1:-out/examples}
case "$out" in /*) ;; *) out="$root/$out" ;; esac

# Refuse a folder with content that bake did not make.
if [ -e "$out" ] && [ ! -d "$out" ]; then
  echo "bake_examples.sh: \"$out\" exists and is not a folder; give another output folder" >&2
  exit 2
fi
# A folder that holds only databases (an earlier version of this script wrote
# them without .bake/) is bake's to replace too.
only_databases() {
  local name
  for name in $(ls -A "$1"); do
    case "$name" in
      perks.pdb|items.idb|units.udb|spells.sdb|prints.db|levers.ldb|acks.db|quests.qdb) ;;
      *) return 1 ;;
    esac
  done
}
if [ -d "$out" ] && [ -n "$(ls -A "$out")" ] && [ ! -d "$out/.bake" ] && ! only_databases "$out"; then
  echo "bake_examples.sh: \"$out\" holds files that bake did not write; it is left alone." >&2
  echo "Give a new or empty folder: bash scripts/bake_examples.sh OUT" >&2
  exit 2
fi

# bakedump and bake read and write JSON with the JSON library, and bake
# hashes with xxHash (headers only, both); a fresh machine gets them here.
missing_packages=()
for package in nlohmann-json3-dev libxxhash-dev; do
  dpkg -s "$package" >/dev/null 2>&1 || missing_packages+=("$package")
done
if [ ${#missing_packages[@]} -gt 0 ]; then
  sudo=$([ "$(id -u)" -eq 0 ] || echo sudo)
  $sudo apt-get update && $sudo apt-get install -y "${missing_packages[@]}"
fi

jobs=$(nproc 2>/dev/null || echo 2)
echo "== Configuring the build (build/)"
cmake -S . -B build -DBAKE_TESTS=OFF | tail -n 3
echo "== Building the toolkit with $jobs jobs (the first build takes a few minutes)"
cmake --build build -j"$jobs"

echo
echo "== bake examples $out"
status=0
"$root/build/bin/bake" examples "$out" || status=$?
echo
echo "What levers.ldb holds, as bakedump shows it:"
if [ -f "$out/levers.ldb" ]; then "$root/build/bin/bakedump" "$out/levers.ldb"; fi
exit "$status"
