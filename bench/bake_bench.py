#!/usr/bin/env python3
"""Times `bake` on a generated data folder: every builder's tables at about
20,000 rows (the generators of the builders' own benchmarks), laid out as
`bake` reads them (one folder per builder).

Times, each the best of RUNS runs unless said otherwise:
  - a full build with --jobs 1 and with all cores (--force: every builder runs);
  - a run with nothing changed (every builder found up to date);
  - a run after one table changed (only its builder runs);
  - `bake check` (every builder into a scratch output, and the references);
and, for scale, the slowest builder run alone in its folder.

At this size some databases pass the readers' 10,000,000-byte limit and their
builders refuse to write them; bake reports those builders as failed (exit
status 1), which the figures do not mind: the builders' work is timed all
the same.

Usage: bench/bake_bench.py [build/bin] [--rows N] [--runs N] [--keep DIR]
"""
import argparse
import importlib.util
import os
import random
import resource
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def load(name):
    found = importlib.util.spec_from_file_location(name, os.path.join(HERE, name + ".py"))
    module = importlib.util.module_from_spec(found)
    sys.path.insert(0, HERE)
    found.loader.exec_module(module)
    return module


def write_journal(folder, rows):
    with open(os.path.join(folder, "Briefing.txt"), "w", newline="\r\n") as f:
        f.write("Mission\tX\tY\tMap\tText\tTime\n")
        for i in range(rows // 2):
            f.write(f"Mission{i:05d}\t{i % 100}.5\t{i % 70}.25\t{i % 9}\tBriefing {i}\t{i % 30}.5\n")
    with open(os.path.join(folder, "Quests.txt"), "w", newline="\r\n") as f:
        f.write("Quest\tReward\tExp\tItems\tText\tGivers\tUnits\tZones\tNext\tFailures\tLevel\n")
        for i in range(rows // 2):
            f.write(f"Quest{i:05d}\t{i % 500}\t{i % 900}\tItem{i % 50},Item{i % 7}\tDo {i}\t"
                    f"Npc{i % 150}\tUnit{i % 40}\tZone{i % 30}\t\t\t{i % 5}\n")


def generate(data, rows):
    """Every builder's tables, about `rows` rows per builder."""
    def folder(name):
        path = os.path.join(data, name)
        os.makedirs(path, exist_ok=True)
        return path
    load("talentbake").write_tables(folder("talentbake"), rows // 2)
    load("gearbake").write_tables(folder("gearbake"), rows // 6)
    load("creaturebake").write_tables(folder("creaturebake"), {
        "units": rows * 4 // 10, "npcs": rows * 4 // 10, "races": rows // 10,
        "hit_locations": rows // 30})
    load("magicbake").write_tables(folder("magicbake"), rows // 4, rows // 4)
    load("trailbake").write_tables(folder("trailbake"), rows // 3)
    load("switchbake").write_tables(folder("switchbake"), rows)
    load("speechbake").generate(folder("speechbake"), rows, random.Random(21))
    write_journal(folder("journalbake"), rows)


def children_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def timed(command, runs=1, cwd=None):
    """Best wall time and best CPU time (user + system, children included)."""
    best = best_cpu = None
    status = None
    for _ in range(runs):
        cpu = children_cpu()
        start = time.perf_counter()
        run = subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        elapsed = time.perf_counter() - start
        cpu = children_cpu() - cpu
        status = run.returncode
        if status not in (0, 1):
            sys.exit(f"{' '.join(command)} failed ({status}):\n{run.stderr.decode(errors='replace')}")
        best = elapsed if best is None else min(best, elapsed)
        best_cpu = cpu if best_cpu is None else min(best_cpu, cpu)
    return best, best_cpu, status, run.stdout.decode(errors="replace")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bin", nargs="?", default=os.path.join(HERE, "..", "build", "bin"))
    parser.add_argument("--rows", type=int, default=20000)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--keep", help="generate the data folder here and keep it")
    args = parser.parse_args()
    bake = os.path.abspath(os.path.join(args.bin, "bake"))
    if not os.access(bake, os.X_OK):
        sys.exit(f"no bake program at {bake}: build first (cmake --build build)")

    work = args.keep or tempfile.mkdtemp(prefix="bake-bench-")
    data = os.path.join(work, "data")
    out = os.path.join(work, "out")
    try:
        shutil.rmtree(data, ignore_errors=True)
        shutil.rmtree(out, ignore_errors=True)
        generate(data, args.rows)
        size = sum(os.path.getsize(os.path.join(d, f)) for d, _, fs in os.walk(data) for f in fs)
        print(f"data: {args.rows} rows per builder, {size / 1e6:.1f} MB of tables in {data}")
        cores = os.cpu_count() or 1

        full1, full1_cpu, status, said = timed([bake, "--force", "--jobs", "1", data, out])
        print(said.rstrip().splitlines()[-1])
        fulln, fulln_cpu, _, _ = timed([bake, "--force", "--jobs", str(cores), data, out])
        same, same_cpu, _, _ = timed([bake, data, out], args.runs)
        levers = os.path.join(data, "switchbake", "LeverPrototypes.txt")
        changed = changed_cpu = None
        for run in range(args.runs):
            with open(levers, "a", newline="\n") as f:
                f.write(f"Extra{run}\t1, 1\t\t1\t1\tIron\ts\tAdded by the benchmark.\n")
            t, c, _, said_changed = timed([bake, data, out])
            changed = t if changed is None else min(changed, t)
            changed_cpu = c if changed_cpu is None else min(changed_cpu, c)
        check, check_cpu, _, _ = timed([bake, "check", data])
        # The slowest builder alone, for scale: creaturebake in a copy of its folder.
        alone_dir = os.path.join(work, "alone")
        shutil.rmtree(alone_dir, ignore_errors=True)
        shutil.copytree(os.path.join(data, "creaturebake"), alone_dir)
        os.makedirs(os.path.join(alone_dir, "o"), exist_ok=True)
        alone, alone_cpu, _, _ = timed(
            [os.path.join(os.path.dirname(bake), "creaturebake"), "o"], args.runs, cwd=alone_dir)

        print()
        print(f"{'':32}{'wall':>9}{'CPU':>9}")
        print(f"{'full build, --jobs 1':32}{full1:8.2f}s{full1_cpu:8.2f}s   (exit status {status})")
        print(f"{'full build, --jobs ' + str(cores):32}{fulln:8.2f}s{fulln_cpu:8.2f}s   "
              f"({full1 / fulln:.2f}x faster)")
        print(f"{'nothing changed':32}{same:8.3f}s{same_cpu:8.3f}s   "
              f"({100 * same_cpu / alone_cpu:.0f}% of creaturebake's CPU time alone)")
        print(f"{'one table changed (levers)':32}{changed:8.3f}s{changed_cpu:8.3f}s")
        print(f"{'bake check':32}{check:8.2f}s{check_cpu:8.2f}s")
        print(f"{'creaturebake alone, for scale':32}{alone:8.2f}s{alone_cpu:8.2f}s")
        print(said_changed.rstrip().splitlines()[-1])
    finally:
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
