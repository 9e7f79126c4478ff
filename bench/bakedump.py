#!/usr/bin/env python3
"""Times bakedump on a large database: the build that makes it, the dump,
the diff against a build that differs in one cell, and the rebuild from the
dump (checked byte for byte against the original).

The database is the items set of bench/gearbake.py (60,000 rows in each of
its six tables) once bakedump knows the items kind, else the levers table of
bench/switchbake.py at its largest (65,535 rows). Reading is linear in the
database's size, so a dump should take about as long as the build.

Usage: bench/bakedump.py [build/bin]
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import gearbake
import switchbake

ITEMS_ROWS = 60000
LEVERS_ROWS = 65535


def timed(args, cwd, stdout=subprocess.DEVNULL, ok=(0,)):
    start = time.perf_counter()
    result = subprocess.run(args, cwd=cwd, stdout=stdout, stderr=subprocess.PIPE)
    elapsed = time.perf_counter() - start
    if result.returncode not in ok:
        sys.exit(f"{' '.join(args)}: exit status {result.returncode}\n{result.stderr.decode()}")
    return elapsed


def knows(bakedump, kind):
    result = subprocess.run([bakedump, "--kind", kind, os.devnull], capture_output=True)
    return b"not declared" not in result.stderr and b"no database kind" not in result.stderr


def main():
    bin_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "build", "bin"))
    bakedump = os.path.join(bin_dir, "bakedump")
    if not os.access(bakedump, os.X_OK):
        sys.exit(f"bakedump not found at {bakedump}; build it first")
    if knows(bakedump, "items"):
        program, database, rows, tables, write = "gearbake", "items.idb", ITEMS_ROWS, 6, gearbake.write_tables
    else:
        program, database, rows, tables, write = ("switchbake", "levers.ldb", LEVERS_ROWS, 1,
                                                  switchbake.write_tables)
    work = tempfile.mkdtemp(prefix="bakedump-bench-")
    try:
        for side in ("old", "new"):
            os.makedirs(os.path.join(work, side, "out"))
            write(os.path.join(work, side), rows)
        # The new side differs in one cell: the last character of the first data row's name.
        first_table = sorted(f for f in os.listdir(os.path.join(work, "new")) if f.endswith(".txt"))[0]
        path = os.path.join(work, "new", first_table)
        with open(path, encoding="utf-8", newline="") as f:
            lines = f.read().split("\n")
        data_row = next(i for i, line in enumerate(lines) if line.split("\t")[0].endswith("1"))
        lines[data_row] = lines[data_row].replace("1\t", "Z\t", 1)
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write("\n".join(lines))

        old_db = os.path.join(work, "old", "out", database)
        new_db = os.path.join(work, "new", "out", database)
        build = timed([os.path.join(bin_dir, program), "out"], os.path.join(work, "old"))
        timed([os.path.join(bin_dir, program), "out"], os.path.join(work, "new"))
        dump_path = os.path.join(work, "dump.json")
        with open(dump_path, "wb") as out:
            dump = timed([bakedump, old_db], work, stdout=out)
        diff = timed([bakedump, "--diff", old_db, new_db], work, ok=(1,))
        rebuilt = os.path.join(work, "rebuilt")
        rebuild = timed([bakedump, "--rebuild", dump_path, rebuilt], work)
        with open(old_db, "rb") as a, open(rebuilt, "rb") as b:
            same = a.read() == b.read()
        size = os.path.getsize(old_db)
        print(f"{database}: {tables} table(s) of {rows} rows, {size:,} bytes; "
              f"dump {os.path.getsize(dump_path):,} bytes of JSON")
        for name, seconds in (("build", build), ("dump", dump), ("diff", diff), ("rebuild", rebuild)):
            print(f"  {name:8s} {seconds:7.2f} s")
        print(f"  rebuilt database {'identical' if same else 'DIFFERS'}")
        return 0 if same else 1
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    sys.exit(main())
