#!/usr/bin/env python3
"""Compares two builds of the toolkit on the same generated tables.

Each side is a folder of programs or a git revision of this repository, which
is then built (Release) into a cache folder and reused on later runs. Every
builder runs alternately from the two sides, each run in a copy of the same
tables, and:
  - the database bytes, standard output, standard error, exit status and the
    ./tempreg.reg left behind must be the same on both sides;
  - the best CPU time (user + system of the builder and its converter), the
    best wall time and the peak resident size of each side are printed, with
    the speed-up (old / new);
  - the floor is reading the tables and writing a file of the database's size,
    what any builder of these bytes has to do; the new side's ratio to it is
    printed last.
Tables hold `rows` rows each (65,535 by default); a builder whose database
would pass the readers' size limit at that size gets the largest smaller set
that fits (found on the old side, in steps of a tenth).

With --in-place, every timed run replaces the databases and ./tempreg.reg its
side's run before left, as a designer's next build does.

    python3 bench/compare_builds.py OLD NEW [--rows N] [--runs N] [--only a,b] [--in-place]
    e.g. compare_builds.py main HEAD;  compare_builds.py /tmp/old/bin build/bin
"""
import argparse
import importlib.util
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
CACHE = os.path.join(tempfile.gettempdir(), "bake-compare-builds")


def load(name):
    found = importlib.util.spec_from_file_location(name, os.path.join(HERE, name + ".py"))
    module = importlib.util.module_from_spec(found)
    sys.path.insert(0, HERE)  # the generators share builder_timing
    found.loader.exec_module(module)
    return module


# How each builder's tables grow with `rows`: the tables a builder reads at
# that many rows each (fewer where one row of a table expands to many).
WRITERS = {
    "talentbake": lambda work, rows: load("talentbake").write_tables(work, rows),
    "gearbake": lambda work, rows: load("gearbake").write_tables(work, rows),
    "creaturebake": lambda work, rows: load("creaturebake").write_tables(
        work, {"units": rows, "npcs": rows, "races": rows // 10, "hit_locations": rows // 40}),
    "magicbake": lambda work, rows: load("magicbake").write_tables(work, rows, rows),
    "trailbake": lambda work, rows: load("trailbake").write_tables(work, rows),
    "switchbake": lambda work, rows: load("switchbake").write_tables(work, rows),
    "speechbake": lambda work, rows: load("speechbake").generate(work, rows * 8, random.Random(7)),
    "journalbake": lambda work, rows: load("journalbake").write_tables(work, rows),
}


def programs_of(side):
    """The bin folder of a side: the folder itself, or a build of the revision."""
    if os.path.isdir(side):
        return os.path.abspath(side)
    sha = subprocess.run(["git", "-C", ROOT, "rev-parse", "--verify", side + "^{commit}"],
                         check=True, capture_output=True, text=True).stdout.strip()
    tree = os.path.join(CACHE, sha)
    bin_dir = os.path.join(tree, "build", "bin")
    if not os.path.isdir(bin_dir):
        print(f"building {side} ({sha[:10]}) in {tree}", flush=True)
        shutil.rmtree(tree, ignore_errors=True)
        os.makedirs(tree)
        subprocess.run(f"git -C '{ROOT}' archive {sha} | tar -x -C '{tree}'", shell=True, check=True)
        subprocess.run(["cmake", "-S", tree, "-B", os.path.join(tree, "build"),
                        "-DCMAKE_BUILD_TYPE=Release", "-DBAKE_TESTS=OFF"], check=True,
                       stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", os.path.join(tree, "build"), "-j2"], check=True,
                       stdout=subprocess.DEVNULL)
    return bin_dir


class Run:
    """One run of a builder in a fresh copy of the tables."""

    def __init__(self, program, tables, scratch):
        shutil.rmtree(scratch, ignore_errors=True)
        shutil.copytree(tables, scratch)
        out = os.path.join(scratch, "out")
        os.mkdir(out)
        child = subprocess.Popen([program, "out"], cwd=scratch, stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE)
        stdout, stderr = child.communicate()
        self.status = child.returncode
        self.output = (stdout, stderr, child.returncode)
        self.files = {}
        for name in sorted(os.listdir(out)):
            with open(os.path.join(out, name), "rb") as f:
                self.files[name] = f.read()
        reg = os.path.join(scratch, "tempreg.reg")
        if os.path.exists(reg):
            with open(reg, "rb") as f:
                self.files["./tempreg.reg"] = f.read()


def timed_run(program, tables, scratch, in_place=False):
    """CPU seconds, wall seconds and peak resident MB of one run (the largest
    of the builder and its converter). In place, the run goes again in
    `scratch` as the previous one left it, replacing its outputs, as a
    designer's next build does; else in a fresh copy of the tables."""
    script = ("import resource,subprocess,sys,time;"
              "t=time.perf_counter();"
              "subprocess.run([sys.argv[1],'out'],cwd=sys.argv[2],stdout=subprocess.DEVNULL,"
              "stderr=subprocess.DEVNULL);"
              "t=time.perf_counter()-t;"
              "u=resource.getrusage(resource.RUSAGE_CHILDREN);"
              "print(u.ru_utime+u.ru_stime,t,u.ru_maxrss)")
    if not in_place or not os.path.isdir(scratch):
        shutil.rmtree(scratch, ignore_errors=True)
        shutil.copytree(tables, scratch)
        os.mkdir(os.path.join(scratch, "out"))
    # A fresh Python parent per run, so that the peak resident size is this
    # run's own and not the largest of every run so far.
    measured = subprocess.run([sys.executable, "-c", script, program, scratch], check=True,
                              capture_output=True, text=True).stdout.split()
    return float(measured[0]), float(measured[1]), int(measured[2]) / 1024.0


def floor_of(tables, database_size, scratch, runs):
    """Best time of reading every table and writing a file of the database's size."""
    names = [os.path.join(tables, n) for n in sorted(os.listdir(tables)) if n.endswith(".txt")]
    payload = b"\0" * database_size
    best = None
    for _ in range(runs):
        start = time.perf_counter()
        for name in names:
            with open(name, "rb") as f:
                f.read()
        with open(os.path.join(scratch, "floor.db"), "wb") as f:
            f.write(payload)
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    return best


def fitting_rows(name, program, rows, work):
    """The rows per table at which the builder succeeds (the largest tried)."""
    while rows > 0:
        tables = os.path.join(work, f"tables-{rows}")
        os.mkdir(tables)
        WRITERS[name](tables, rows)
        if Run(program, tables, os.path.join(work, "probe")).status == 0:
            return rows, tables
        shutil.rmtree(tables)
        rows = rows * 9 // 10
    sys.exit(f"{name} fails on every size of its generated tables")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--rows", type=int, default=65535)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--only", default=",".join(WRITERS))
    parser.add_argument("--in-place", action="store_true",
                        help="time runs that replace the outputs of the run before (each side in "
                             "a folder of its own) instead of runs in a fresh copy of the tables")
    args = parser.parse_args()
    old_bin, new_bin = programs_of(args.old), programs_of(args.new)
    print(f"{'builder':12s} {'rows':>6s} {'old cpu':>8s} {'new cpu':>8s} {'x cpu':>6s} "
          f"{'old wall':>8s} {'new wall':>8s} {'x wall':>6s} {'floor':>7s} {'new/floor':>9s} "
          f"{'old MB':>7s} {'new MB':>7s}  same")
    failed = False
    for name in args.only.split(","):
        work = tempfile.mkdtemp(prefix=f"compare-{name}-")
        try:
            old, new = os.path.join(old_bin, name), os.path.join(new_bin, name)
            rows, tables = fitting_rows(name, old, args.rows, work)
            scratch = os.path.join(work, "run")
            old_run, new_run = Run(old, tables, scratch), Run(new, tables, scratch)
            same = old_run.output == new_run.output and old_run.files == new_run.files
            database_size = sum(len(b) for n, b in new_run.files.items() if n != "./tempreg.reg")
            best = {"old": [None, None, 0.0], "new": [None, None, 0.0]}
            if args.in_place:
                # Each side first fills its own folder, then replaces what it left.
                for label, program in (("old", old), ("new", new)):
                    timed_run(program, tables, f"{scratch}-{label}", in_place=True)
            for _ in range(args.runs):
                for label, program in (("old", old), ("new", new)):
                    place = f"{scratch}-{label}" if args.in_place else scratch
                    cpu, wall, rss = timed_run(program, tables, place, in_place=args.in_place)
                    mine = best[label]
                    mine[0] = cpu if mine[0] is None else min(mine[0], cpu)
                    mine[1] = wall if mine[1] is None else min(mine[1], wall)
                    mine[2] = max(mine[2], rss)
            floor = floor_of(tables, database_size, work, args.runs)
            (oc, ow, om), (nc, nw, nm) = best["old"], best["new"]
            print(f"{name:12s} {rows:6d} {oc:8.3f} {nc:8.3f} {oc / nc:6.2f} {ow:8.3f} {nw:8.3f} "
                  f"{ow / nw:6.2f} {floor * 1000:5.1f}ms {nw / floor:9.1f} {om:7.1f} {nm:7.1f}  "
                  f"{'yes' if same else 'NO'}", flush=True)
            failed = failed or not same
        finally:
            shutil.rmtree(work)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
