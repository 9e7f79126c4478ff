#!/bin/sh
# Builds the parsers' libFuzzer targets with clang in build-fuzz and runs a
# campaign of every target, one after the other (the machine is shared):
#   scripts/fuzz.sh [--runs N [SECONDS] | SECONDS] [TARGET...]
# SECONDS per target (default 60) or N executions per target, at most SECONDS. New inputs go
# to build-fuzz/new/<target>; a finding is saved as build-fuzz/findings/<target>/
# crash-* (replay it with build-fuzz/fuzz/<target>_fuzzer FILE). Prints the
# executions, coverage and findings of each target.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
limit="-max_total_time=60"
case "${1:-}" in
  --runs) limit="-runs=$2"; shift 2 ;;
  ''|*[!0-9]*) ;;
  *) limit="-max_total_time=$1"; shift ;;
esac
# With --runs, a number of seconds after it caps each target's time as well.
case "${1:-}" in
  ''|*[!0-9]*) ;;
  *) limit="$limit -max_total_time=$1"; shift ;;
esac
targets=${*:-"table_loader registry_reader ini_reader database_reader direct_table stream_table json_rebuild tabscrub_scrub"}

if ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  echo "libFuzzer is missing: apt-get install libclang-rt-14-dev" >&2
  exit 1
fi
# Every library is instrumented for coverage and the sanitizers, so that the
# fuzzer sees into the parsers and not only into its own entry.
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DBAKE_FUZZ=ON -DBAKE_TESTS=OFF \
      -DBAKE_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
      >/dev/null || exit 1
cmake --build "$build" -j2 --target $(for t in $targets; do printf '%s_fuzzer ' "$t"; done) >/dev/null || exit 1

# The checks' scratch files go to a memory file system when there is one: on
# a disk every input written costs a truncation and a write-back, which took
# more time than the parsers themselves.
scratch=$(mktemp -d /dev/shm/bake-fuzz.XXXXXX 2>/dev/null) || scratch=
trap '[ -z "$scratch" ] || rm -rf "$scratch"' EXIT
[ -n "$scratch" ] || { mkdir -p "$build/tmp" && scratch="$build/tmp"; }

status=0
printf '%-16s %12s %8s %8s %s\n' target executions coverage features findings
for t in $targets; do
  mkdir -p "$build/new/$t" "$build/findings/$t" "$build/logs"
  log="$build/logs/$t.log"
  corpus="$root/fuzz/corpus/$t"
  [ "$t" != tabscrub_scrub ] || corpus="$root/fuzz/corpus/quote_filter"
  TMPDIR="$scratch" "$build/fuzz/${t}_fuzzer" $limit -max_len=4096 -timeout=10 -rss_limit_mb=1024 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$t/" \
    "$build/new/$t" "$corpus" >"$log" 2>&1
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  found=$(ls "$build/findings/$t" | wc -l)
  [ "$found" -eq 0 ] || status=1
  printf '%-16s %12s %8s %8s %s\n' "$t" "${runs:-?}" "${cov:-?}" "${ft:-?}" "$found"
done
exit $status
