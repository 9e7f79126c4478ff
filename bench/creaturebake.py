#!/usr/bin/env python3
"""Times creaturebake on generated unit tables: 20,000 unit prototypes,
20,000 NPCs, 2,000 races and 500 hit location groups, and a set ten times
smaller. Prints the best of three runs for each set and the ratio of the two
times; cost should grow about linearly (at most 12x for 10x rows).

Rows carry every column their table has, with lists, scaled numbers and
weapon type names, so that every field's reading is timed. At full size the
lists take more than the 10,000,001 bytes a database reader accepts in its
main chunk, so that run builds and serialises everything and then refuses to
write the file (exit status 1, with its message); the benchmark says so.

Usage: bench/creaturebake.py [build/bin]
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import builder_timing

FULL = {"units": 20000, "npcs": 20000, "races": 2000, "hit_locations": 500}
SCALE = 10
TERRAINS = ("grass ground stone sand rock field water road undefined snow ice drygrass "
            "snowballs lava swamp highrock").split()
WEAPONS = ("Sword", "Knife", "Pike", "Bludgeon", "Bow", "Magic", "hands", "hands3", "HANDS7")


def two_row_header(groups):
    top, sub = [], []
    for group, columns in groups:
        top += [group] + [""] * (len(columns) - 1)
        sub += columns
    return "\t".join(top) + "\n" + "\t".join(sub) + "\n"


UNIT_GROUPS = [
    ("Name", [""]), ("Base", ["Race", "Level"]),
    ("Graphics Data", ["Skin Index", "Hair", "Complection", "Info Window Scale", "Altitude",
                       "Dialog Camera Distance", "Dialog Camera Height", "Detonation"]),
    ("SFX Path", [""]),
    ("Stats", ["Health", "Mana", "Exp", "Absorbtion", "To hit", "Parry", "Damage Min",
               "Damage Max"]),
    ("Tuning", ["Actions", "Move", "To hit Random", "Weapon Weight"]),
    ("Attack", ["Range", "Weapon Type", "Real Weapon Type"]),
    ("Skills", ["General", "Steal", "Tame", "Peripheral", "Elemental", "Senses", "Astral"]),
    ("Senses", ["Sight", "Infra", "Senselife", "Hearing", "Smell", "Tracking"]),
    ("Detections", ["Sight", "Infra", "Senselife", "Hearing", "Smell", "Tracking"]),
    ("Common loot", ["Probability", "Mask", "Min", "Max"]),
    ("Rare loot", ["Probability", "Mask", "Min", "Max"]),
    ("Items", [""]), ("Spells", [""]), ("Equipment", ["Weapon", "Wears"]),
]

DAMAGE = ["Piercing", "Slashing", "Bludgeoning", "Termal", "Chemic", "Electric", "General"]
RACE_GROUPS = [
    ("Name", [""]), ("TypeID", [""]), ("Regenerate", ["Health", "Mana"]),
    ("Secondary", ["Language", "Locomotion", "Vision arc"]),
    ("Speed", ["Run", "Walk", "Sneak", "Crawl"]),
    ("Animation Speed", ["Attack", "Cast", "Hit", "Death", "Cross", "Special"]),
    ("Attack", ["Distance"] + DAMAGE), ("AI Class", ["Stay", "Lie"]), ("Defence", DAMAGE),
] + [("HL: " + part, ["Type", "Weight", "Vitality"])
     for part in ("Head", "Torso", "Right Arm", "Left Arm", "Right Leg", "Left Leg")] + [
    ("Graphics data", ["Mask name", "Primary textures", "Secondary textures", "Model Shift",
                       "Blood type", "Footprint Type", "Leg Segments", "Cast Type",
                       "Native Skin Type", "First Step Right", "HeadHeight", "Mouth Point",
                       "Mouth Rect"]),
    ("Sounds data", ["SFX Path"] + ["Steps " + t for t in TERRAINS]),
    ("Sounds Probability", ["Idle", "Attack"]),
]

NPC_COLUMNS = ["Name", "CPs", "Exp", "Strength", "Dexterity", "Intelligence", "Melee", "Archery",
               "Backstab", "Elemental", "Senses", "Astral", "Stealth", "Awareness", "Stealing",
               "Science", "Tame", "Perks", "Weapons", "QItems", "Spells", "Exp To Distribute",
               "Money", "Use voice"]


def unit_row(i):
    weapon = WEAPONS[i % len(WEAPONS)]
    cells = [f"Unit{i:05d}", f"Race{i % 97:04d}", str(i % 20), str(i % 5), str(i % 3),
             f"0.{i % 9}, 0.{i % 7}, 0.{i % 5}", "1", "0", "2.5", "0.7", "0", f"sfx\\unit{i % 31}",
             str(40 + i % 300), str(i % 50), str(i % 900), "3", "60", "20", str(i % 10),
             str(10 + i % 20), "6", "7", "5", "1.5", "1", weapon, weapon,
             "20", "10", "5", "15", "30", "25", "40",
             "60", "10", "50", "70", "80", "40", "50", "20", "30", "40", "50", "60",
             "0.5", "3", "1", "5", "0.1", "8", "1", "1",
             f"Pelt{i % 13}, FANG{i % 7}, Bone Dust", "Fire Arrow, Mist",
             f"Blade{i % 11}, SHIELD{i % 5}, Third", "Leather Cap, Patched Jerkin"]
    return "\t".join(cells) + "\n"


def race_row(i):
    cells = [f"Race{i:04d}", ("Human", "Animal", "Monster")[i % 3], "2", "3", "1", "1", "120",
             "15", "7.5", "4", "2", "1", "1", "0.9", "1", "1", "1.1", "1.2"]
    cells += [str((i + k) % 50) for k in range(7)] + ["1", "2"] + [str(k * 5) for k in range(7)]
    for part in ("Skull", "Torso", "Arm", "Arm", "Leg", "Leg"):
        cells += [part, "12", "50"]
    cells += [f"mask{i % 40}", "body, face", "hair", "0.25", "1", "1", "2", "1", "Skin", "1",
              "1.7", "58, 150", "30, 14", f"sfx\\race{i % 17}"]
    cells += [f"step_{t}_{i % 4}" for t in TERRAINS] + ["40", "60"]
    return "\t".join(cells) + "\n"


def npc_row(i):
    cells = [f"Npc{i:05d}", str(i % 6), str(i % 3000), "12", "11", "13"]
    cells += [str((i * 7 + k) % 300 - 1) for k in range(11)]
    cells += ["Heavy Blow, Parry Master", "Long Sword, Crossbow", f"Letter{i % 23}",
              "Heal, Bless", str(i % 2000), str(i % 1500), str(i % 2)]
    return "\t".join(cells) + "\n"


def write_tables(work, sizes):
    def write(name, text):
        with open(os.path.join(work, name), "w", newline="\n") as f:
            f.write(text)

    write("MonstersPrototypes.txt", two_row_header(UNIT_GROUPS) +
          "".join(unit_row(i) for i in range(1, sizes["units"] + 1)))
    write("RaceModels.txt", two_row_header(RACE_GROUPS) +
          "".join(race_row(i) for i in range(1, sizes["races"] + 1)))
    write("NPCs.txt", "\t".join(NPC_COLUMNS) + "\n" +
          "".join(npc_row(i) for i in range(1, sizes["npcs"] + 1)))
    hit = ["Name\tPhysical\t\t\tElemental\t\t\tOther\n"
           "\tPiercing\tSlashing\tBludgeoning\tTermal\tChemic\tElectric\t\n"]
    for i in range(1, sizes["hit_locations"] + 1):
        hit.append(f"Part{i:04d}\t" + "\t".join(str((i + k) % 9 + 0.5) for k in range(7)) + "\n")
        hit.append("\t" + "\t".join(str(50 + (i * k) % 150) for k in range(7)) + "\n")
        hit.append("\t" + "\t".join("1" if (i + k) % 4 == 0 else "" for k in range(7)) + "\n")
    write("HitLocations.txt", "".join(hit))


def best_time(program, work):
    """Best of builder_timing.RUNS runs and what became of the database."""
    best = None
    for _ in range(builder_timing.RUNS):
        start = time.perf_counter()
        run = subprocess.run([program, "out"], cwd=work, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE, text=True)
        elapsed = time.perf_counter() - start
        if run.returncode not in (0, 1) or (run.returncode == 1 and "refuse" not in run.stderr):
            sys.exit(f"creaturebake failed (exit status {run.returncode}): {run.stderr}")
        best = elapsed if best is None else min(best, elapsed)
    database = os.path.join(work, "out", "units.udb")
    outcome = (f"units.udb {os.path.getsize(database):,} bytes" if run.returncode == 0
               else "units.udb refused: " + run.stderr.strip().split(": ", 2)[-1])
    return best, outcome


def main():
    bin_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "build", "bin")
    program = os.path.abspath(os.path.join(bin_dir, "creaturebake"))
    if not os.access(program, os.X_OK):
        sys.exit(f"creaturebake not found at {program}; build it first")
    small = {table: rows // SCALE for table, rows in FULL.items()}
    times = []
    for sizes in (small, FULL):
        work = tempfile.mkdtemp(prefix="creaturebake-bench-")
        try:
            os.mkdir(os.path.join(work, "out"))
            write_tables(work, sizes)
            seconds, outcome = best_time(program, work)
            times.append(seconds)
            rows = sum(sizes.values())
            print(f"{sizes['units']:6d} unit prototypes, {sizes['npcs']:6d} NPCs, "
                  f"{sizes['races']:5d} races, {sizes['hit_locations']:4d} hit location groups: "
                  f"{seconds:.3f} s, {rows / seconds:,.0f} rows/s ({outcome})")
        finally:
            shutil.rmtree(work)
    ratio = times[1] / times[0]
    print(f"time ratio for 10x rows: {ratio:.2f}x (limit {builder_timing.MAX_RATIO}x)")
    return 0 if ratio <= builder_timing.MAX_RATIO else 1


if __name__ == "__main__":
    sys.exit(main())
