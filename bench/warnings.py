#!/usr/bin/env python3
"""Times switchbake on a 65,535-row lever table whose every cell is wrong
(text in number cells, unreadable lists, cells in quotation marks) against
the clean table of the same size, and trailbake on print tables whose every
terrain word is misspelt against the clean ones, and counts the lines on
standard error.

A wrong table must cost about the same (at most 1.25x the clean time) and
its warnings must stay bounded (at most 100 lines): a flood is summarised,
not printed row by row. The database and standard output are those of a
table with every cell at its default, so only the time and the warning lines
are compared here.

Usage: bench/warnings.py [build/bin]
"""
import sys

# This file's name is also the standard library's "warnings", which subprocess
# imports: the library is loaded before this folder goes back on the path.
_BENCH_DIR = sys.path.pop(0)
import os  # noqa: E402
import shutil  # noqa: E402
import subprocess  # noqa: E402
import tempfile  # noqa: E402
import time  # noqa: E402

sys.path.insert(0, _BENCH_DIR)
import switchbake  # noqa: E402
import trailbake  # noqa: E402

ROWS = 65535
RUNS = 3
MAX_RATIO = 1.25
MAX_LINES = 100


def write_wrong(work, rows):
    with open(os.path.join(work, "LeverPrototypes.txt"), "w", newline="\n") as f:
        f.write(switchbake.HEADER)
        for i in range(1, rows + 1):
            f.write(f"Lever{i:05d}\tone, two\t3;4\ttwelve\t2,7\t\"Iron\"\t\"lever_{i % 13}\"\t"
                    f"\"Lever number {i}, generated.\"\n")


def write_wrong_terrains(work, rows):
    # Each word one letter off a terrain type: every row warns or is counted.
    clean = trailbake.TERRAINS
    trailbake.TERRAINS = [terrain[:-1] + "x" for terrain in clean]
    try:
        trailbake.write_tables(work, rows)
    finally:
        trailbake.TERRAINS = clean


CASES = (
    ("switchbake", switchbake.write_tables, write_wrong),
    ("trailbake", trailbake.write_tables, write_wrong_terrains),
)


def best_run(program, work):
    best = None
    lines = 0
    for _ in range(RUNS):
        start = time.perf_counter()
        done = subprocess.run([program, "out"], cwd=work, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, check=True)
        elapsed = time.perf_counter() - start
        lines = done.stderr.count(b"\n")
        best = elapsed if best is None else min(best, elapsed)
    return best, lines


def main():
    bin_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "build", "bin")
    failed = False
    for name, write_clean, write_wrong_table in CASES:
        program = os.path.abspath(os.path.join(bin_dir, name))
        if not os.access(program, os.X_OK):
            sys.exit(f"{name} not found at {program}; build it first")
        results = {}
        for label, write in (("clean", write_clean), ("every cell wrong", write_wrong_table)):
            work = tempfile.mkdtemp(prefix="warnings-bench-")
            try:
                os.mkdir(os.path.join(work, "out"))
                write(work, ROWS)
                seconds, lines = best_run(program, work)
                results[label] = seconds
                print(f"{name} {label:16s} {ROWS} rows: {seconds:.3f} s, "
                      f"{lines} lines on standard error")
                if lines > MAX_LINES:
                    print(f"  more than {MAX_LINES} lines: the flood is not summarised")
                    failed = True
            finally:
                shutil.rmtree(work)
        ratio = results["every cell wrong"] / results["clean"]
        print(f"{name} time ratio wrong/clean: {ratio:.2f}x (limit {MAX_RATIO}x)")
        failed = failed or ratio > MAX_RATIO
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
