#!/usr/bin/env bash
# Bakes the example tables of examples/<program>/ with the POSIX programs
# (build/bin) and with the Windows programs under Wine (build-windows/bin,
# started with Windows paths), and fails unless every database is the same,
# byte for byte. Both builds must exist; scripts/test.sh makes them.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
export WINEDEBUG=-all WINEPREFIX=${WINEPREFIX:-$root/build-windows/wineprefix}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/posix" "$work/windows"
for program in talentbake gearbake trailbake switchbake speechbake journalbake; do
  for side in posix windows; do
    mkdir "$work/$side-$program"
    cp "examples/$program"/*.txt "$work/$side-$program/"
  done
  (cd "$work/posix-$program" && "$root/build/bin/$program" "$work/posix" >/dev/null)
  # Wine shows the build machine's root as drive Z:.
  (cd "$work/windows-$program" &&
    wine "$root/build-windows/bin/$program.exe" "Z:${work//\//\\}\\windows" >/dev/null)
done
status=0
for database in "$work"/posix/*; do
  name=$(basename "$database")
  if cmp -s "$database" "$work/windows/$name"; then
    echo "same bytes: $name"
  else
    echo "DIFFERENT: $name (POSIX and Windows builds disagree)" >&2
    status=1
  fi
done
[ "$(ls "$work/posix" | wc -l)" -eq 6 ] && [ "$(ls "$work/windows" | wc -l)" -eq 6 ] || {
  echo "not every builder wrote its database" >&2
  status=1
}
exit $status
