#!/usr/bin/env python3
"""Times bakedump on the large items set of bench/gearbake.py (60,000 rows in
each of its six tables): the build, the dump, the diff against a database that
differs in one field, and the rebuild from the dump (checked byte for byte).

gearbake refuses to save that set: its lists take more than the 10,000,001
bytes the database readers accept. So the build is timed as far as gearbake
goes (every table read, the save refused), and the 60,000-row database is
made by bakedump itself: the 10,000-row set is built and dumped, each list's
records are repeated six times under new names, and the JSON is rebuilt (a
database over the readers' limit, which bakedump writes with a warning).

Usage: bench/bakedump.py [build/bin]
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

import gearbake

ROWS = 60000
BUILT_ROWS = 10000  # the largest round number whose database gearbake saves


def timed(args, cwd, stdout=subprocess.DEVNULL, ok=(0,)):
    start = time.perf_counter()
    result = subprocess.run(args, cwd=cwd, stdout=stdout, stderr=subprocess.PIPE)
    elapsed = time.perf_counter() - start
    if result.returncode not in ok:
        sys.exit(f"{' '.join(args)}: exit status {result.returncode}\n{result.stderr.decode()}")
    return elapsed


def main():
    bin_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "build", "bin"))
    bakedump = os.path.join(bin_dir, "bakedump")
    gear = os.path.join(bin_dir, "gearbake")
    for program in (bakedump, gear):
        if not os.access(program, os.X_OK):
            sys.exit(f"{program} not found; build it first")
    work = tempfile.mkdtemp(prefix="bakedump-bench-")
    try:
        for rows in (ROWS, BUILT_ROWS):
            folder = os.path.join(work, str(rows))
            os.makedirs(os.path.join(folder, "out"))
            gearbake.write_tables(folder, rows)
        build = timed([gear, "out"], os.path.join(work, str(ROWS)), ok=(0, 1))
        timed([gear, "out"], os.path.join(work, str(BUILT_ROWS)))
        small = os.path.join(work, str(BUILT_ROWS), "out", "items.idb")
        small_json = subprocess.run([bakedump, small], check=True, capture_output=True).stdout
        dump = json.loads(small_json)
        repeat = ROWS // BUILT_ROWS
        for name, records in dump["lists"].items():
            grown = []
            for copy in range(repeat):
                for record in records:
                    record = dict(record)
                    if copy and isinstance(record.get("Name"), str):
                        record["Name"] = f"{record['Name']} {copy}"
                    grown.append(record)
            dump["lists"][name] = grown
        big_json = os.path.join(work, "items.json")
        with open(big_json, "w", encoding="utf-8") as f:
            json.dump(dump, f, ensure_ascii=False)
        old_db = os.path.join(work, "items.idb")
        timed([bakedump, "--rebuild", big_json, old_db], work)
        first_list = next(iter(dump["lists"]))
        first_field = next(k for k, v in dump["lists"][first_list][0].items()
                           if isinstance(v, (int, float)) and not isinstance(v, bool))
        dump["lists"][first_list][ROWS // 2][first_field] += 1
        changed_json = os.path.join(work, "changed.json")
        with open(changed_json, "w", encoding="utf-8") as f:
            json.dump(dump, f, ensure_ascii=False)
        new_db = os.path.join(work, "changed.idb")
        timed([bakedump, "--rebuild", changed_json, new_db], work)

        dump_path = os.path.join(work, "dump.json")
        with open(dump_path, "wb") as out:
            dump_time = timed([bakedump, old_db], work, stdout=out)
        diff_out = subprocess.run([bakedump, "--diff", old_db, new_db], capture_output=True)
        diff = timed([bakedump, "--diff", old_db, new_db], work, ok=(1,))
        rebuilt = os.path.join(work, "rebuilt.idb")
        rebuild = timed([bakedump, "--rebuild", dump_path, rebuilt], work)
        with open(old_db, "rb") as a, open(rebuilt, "rb") as b:
            same = a.read() == b.read()
        print(f"items.idb: 6 lists of {ROWS} records, {os.path.getsize(old_db):,} bytes; "
              f"dump {os.path.getsize(dump_path):,} bytes of JSON")
        for name, seconds in (("build", build), ("dump", dump_time), ("diff", diff),
                              ("rebuild", rebuild)):
            print(f"  {name:8s} {seconds:7.2f} s")
        print(f"  diff found: {diff_out.stdout.decode().strip()}")
        print(f"  rebuilt database {'identical' if same else 'DIFFERS'}")
        return 0 if same else 1
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    sys.exit(main())
