#!/usr/bin/env python3
"""Compares two builds of the toolkit on the same generated tables: each
builder runs alternately from both bin folders, and the best CPU time
(user + system of the builder and its converter) of each is printed, with the
change. CPU time is steadier than wall time on a busy machine.

    python3 bench/compare_builds.py OLD_BIN NEW_BIN [rows] [runs] [program,...]
"""
import importlib.util
import os
import random
import resource
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def load(name):
    found = importlib.util.spec_from_file_location(name, os.path.join(HERE, name + ".py"))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


def children_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def cpu_of(program, work):
    before = children_cpu()
    subprocess.run([program, "out"], cwd=work, check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    return children_cpu() - before


def main():
    old_bin, new_bin = sys.argv[1], sys.argv[2]
    rows = int(sys.argv[3]) if len(sys.argv) > 3 else 6554
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    writers = {
        "talentbake": lambda work: load("talentbake").write_tables(work, rows),
        "gearbake": lambda work: load("gearbake").write_tables(work, rows // 6),
        "trailbake": lambda work: load("trailbake").write_tables(work, rows),
        "creaturebake": lambda work: load("creaturebake").write_tables(
            work, {"units": rows // 4, "npcs": rows // 4, "races": rows // 40,
                   "hit_locations": rows // 160}),
        "magicbake": lambda work: load("magicbake").write_tables(work, rows // 5, rows // 5),
        "switchbake": lambda work: load("switchbake").write_tables(work, rows),
        "speechbake": lambda work: load("speechbake").generate(work, rows * 4, random.Random(7)),
    }
    only = sys.argv[5].split(",") if len(sys.argv) > 5 else list(writers)
    for name, write in writers.items():
        if name not in only:
            continue
        work = tempfile.mkdtemp(prefix=f"compare-{name}-")
        try:
            os.mkdir(os.path.join(work, "out"))
            write(work)
            best = {"old": None, "new": None}
            for _ in range(runs):
                for label, bin_dir in (("old", old_bin), ("new", new_bin)):
                    seconds = cpu_of(os.path.join(bin_dir, name), work)
                    best[label] = seconds if best[label] is None else min(best[label], seconds)
            change = (best["new"] / best["old"] - 1) * 100
            print(f"{name:11s} old {best['old']:.3f} s  new {best['new']:.3f} s  {change:+.1f}%")
        finally:
            shutil.rmtree(work)


if __name__ == "__main__":
    main()
