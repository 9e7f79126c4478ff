#!/usr/bin/env bash
# Bakes the example tables of examples/<program>/ with the POSIX programs
# (build/bin) and with the Windows programs under Wine (build-windows/bin,
# started with Windows paths), and fails unless every database is the same,
# byte for byte, and bakedump shows each the same way on both (line ends
# aside: Windows console text ends its lines in CR LF). Both builds must
# exist; scripts/test.sh makes them.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
export WINEDEBUG=-all WINEPREFIX=${WINEPREFIX:-$root/build-windows/wineprefix}
# The builders, from the one list of builders.
mapfile -t programs < <(grep '^[a-z]' builders/builders.txt)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/posix" "$work/windows"
# Wine shows the build machine's root as drive Z:.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
for program in "${programs[@]}"; do
  for side in posix windows; do
    mkdir "$work/$side-$program"
    cp "examples/$program"/*.txt "$work/$side-$program/"
  done
  # The example tables draw warnings; only the databases matter here.
  (cd "$work/posix-$program" && "$root/build/bin/$program" "$work/posix" >/dev/null 2>&1)
  (cd "$work/windows-$program" &&
    wine "$root/build-windows/bin/$program.exe" "$(windows_path "$work/windows")\\" >/dev/null 2>&1)
done
status=0
for database in "$work"/posix/*; do
  name=$(basename "$database")
  if ! cmp -s "$database" "$work/windows/$name"; then
    echo "DIFFERENT: $name (POSIX and Windows builds disagree)" >&2
    status=1
    continue
  fi
  "$root/build/bin/bakedump" "$database" >"$work/$name.posix.json"
  wine "$root/build-windows/bin/bakedump.exe" "$(windows_path "$work/windows/$name")" |
    tr -d '\r' >"$work/$name.windows.json"
  if cmp -s "$work/$name.posix.json" "$work/$name.windows.json"; then
    echo "same bytes, same dump: $name"
  else
    echo "DIFFERENT: bakedump shows $name differently on the two builds" >&2
    status=1
  fi
done
count=${#programs[@]}
[ "$(ls "$work/posix" | wc -l)" -eq "$count" ] && [ "$(ls "$work/windows" | wc -l)" -eq "$count" ] || {
  echo "not every builder wrote its database" >&2
  status=1
}
exit $status
