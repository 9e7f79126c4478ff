#!/usr/bin/env python3
"""Times magicbake on generated spell tables: 20,000 spells, 5,000 modifiers
and 3 x 20,000 complex spells, and a set ten times smaller.

Every column is filled; spell and modifier names differ only in their digits
("Spell00001", ...), the hard case for the registry file, whose byte-sum hash
crowds such names into a few home slots. The complex-spell tables are read
without the converter. Prints the time and rows per second of each set and
the ratio of the two times; cost should grow about linearly (10x rows, at most
12x time, see builder_timing.py).

Usage: bench/magicbake.py [build/bin]
"""
import os
import shutil
import sys
import tempfile

import builder_timing

SIZES = ((2000, 500), (20000, 5000))  # spells (and complex spells per table), modifiers
TYPES = ["Range", "Targets", "Area", "Effect", "Duration", "Mana", "Filter", "Item"]
SCHOOLS = ["Elemental", "Senses", "Astral"]
SUBTYPES = ["Fire", "Lightning", "Acid", "Illusion", "Divination", "Enchantments", "Healing",
            "Domination"]
TARGETS = ["self", "enemy", "area"]
SHOPS = ["Shop 1", "Shop 2", "Shop 3", "Shop 4", "Shop 5"]
MODIFIER_COLUMNS = ["Name", "Code", "Price", "Type", "Mana", "Value", "Complex", "Shop"] + SHOPS
SPELL_COLUMNS = ["Name", "Code", "Subtype", "Price", "Type", "Mana", "Slots", "Speed", "Range",
                 "Area", "Effect", "Target", "Num Targets", "Duration", "Actions",
                 "Require Trace", "Complex", "Range Mod", "Targets Mod", "Area Mod",
                 "Effect Mod", "Duration Mod"] + SHOPS + [
                 "Special Mods", "Built-in Mods", "Texture Type Index", "Light Color",
                 "Light Radius", "Fadeout time"]
COMPLEX_COLUMNS = ["Prototype", "Required", "Optional", "Power"] + SHOPS
COMPLEX_TABLES = ["S_Spells.txt", "S_Armors.txt", "S_Weapons.txt"]


def code(i):
    return f"M{i % 1000:03d}"


def shops(i):
    return [1 if (i + k) % 3 == 0 else "" for k in range(5)]


def write(path, columns, rows):
    with open(path, "w", newline="") as f:
        f.write("\t".join(columns) + "\r\n")
        for row in rows:
            f.write("\t".join(str(c) for c in row) + "\r\n")


def write_tables(work, spells, modifiers):
    write(os.path.join(work, "SpellModifiers.txt"), MODIFIER_COLUMNS,
          ([f"Modifier{i:05d}", code(i), 100 + i % 400, TYPES[i % 8], i % 20, f"1.{i % 10}",
            1 + i % 3, "Torvane"] + shops(i) for i in range(1, modifiers + 1)))
    write(os.path.join(work, "SpellPrototypes.txt"), SPELL_COLUMNS,
          ([f"Spell{i:05d}", f"S{i % 999:03d}", SUBTYPES[i % 8], 100 + i % 900, SCHOOLS[i % 3],
            5 + i % 30, 1 + i % 4, f"1.{i % 10}", 5 + i % 25, i % 6, 10 + i % 50,
            TARGETS[i % 3], 1 + i % 5, i % 120, 1 + i % 2, i % 2, 1 + i % 3]
           + [(i >> k) & 1 for k in range(5)] + shops(i)
           + [f"{code(i)}, {code(i + 1)}", code(i + 2), i % 64, f"{i % 256}, {(i * 7) % 256}, 0",
              f"{i % 9}.5", "0.75"] for i in range(1, spells + 1)))
    for n, table in enumerate(COMPLEX_TABLES):
        write(os.path.join(work, table), COMPLEX_COLUMNS,
              ([f"Spell{i:05d}", f"Spell{i:05d}, Spell{(i + n) % spells + 1:05d}",
                f"{code(i)}, {code(i + 3)}", 5 + i % 40] + shops(i + n)
               for i in range(1, spells + 1)))


def main():
    bin_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "build", "bin")
    program = os.path.abspath(os.path.join(bin_dir, "magicbake"))
    if not os.access(program, os.X_OK):
        sys.exit(f"magicbake not found at {program}; build it first")
    results = []
    for spells, modifiers in SIZES:
        work = tempfile.mkdtemp(prefix="magicbake-bench-")
        try:
            os.mkdir(os.path.join(work, "out"))
            write_tables(work, spells, modifiers)
            seconds = builder_timing.best_time(program, work)
            results.append(seconds)
            rows = spells + modifiers + len(COMPLEX_TABLES) * spells
            size = os.path.getsize(os.path.join(work, "out", "spells.sdb"))
            print(f"{spells} spells, {modifiers} modifiers, {len(COMPLEX_TABLES)} x {spells} "
                  f"complex spells ({rows} rows): {seconds:.3f} s, {rows / seconds:,.0f} rows/s, "
                  f"spells.sdb {size:,} bytes")
        finally:
            shutil.rmtree(work)
    ratio = results[1] / results[0]
    print(f"time ratio for 10x rows: {ratio:.2f}x (limit {builder_timing.MAX_RATIO}x)")
    return 0 if ratio <= builder_timing.MAX_RATIO else 1


if __name__ == "__main__":
    sys.exit(main())
