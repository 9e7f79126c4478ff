#!/usr/bin/env python3
"""Writes generated briefing and quest tables for journalbake, for the
comparison of two builds (compare_builds.py).

Every quest names givers, targets, zones and follow-up quests as lists of
several names, the costly cells of the quest table; briefings carry reals.
"""
import os

BRIEFING_HEADER = "Mission\tStartX\tStartY\tChapter\tText\tTimeLimit\n"
QUEST_HEADER = ("Quest\tReward\tExperience\tItems\tText\tGivers\tTargets\tZones\tNext\tFailures\t"
                "Flags\n")
TEXT = "Drive the bandits from the mill before nightfall and bring the ledger back."


def write_tables(work, rows):
    with open(os.path.join(work, "Briefing.txt"), "w", newline="\n") as f:
        f.write(BRIEFING_HEADER)
        for i in range(1, rows + 1):
            f.write(f"Mission{i:05d}\t{i % 100}.5\t{i % 77}.25\t{1 + i % 9}\t{TEXT}\t{i % 60}\n")
    with open(os.path.join(work, "Quests.txt"), "w", newline="\n") as f:
        f.write(QUEST_HEADER)
        for i in range(1, rows + 1):
            f.write(f"Quest{i:05d}\t{i % 500}\t{i % 900}\tKey{i % 40},Ledger\t{TEXT}\t"
                    f"Giver{i % 300},Giver{i % 7}\tTarget{i % 250}\tZone{i % 30},Zone{i % 11}\t"
                    f"Quest{i % rows + 1:05d}\t\t{i % 2}\n")
