// journalbake as the rest of the toolkit knows it (see buildlib/builder_kind.h):
// quests.qdb, built from the tables below, in the order its missing tables are looked for and
// reported. The program's description takes its names from here.
#ifndef BAKE_JOURNALBAKE_JOURNALBAKE_KIND_H_
#define BAKE_JOURNALBAKE_JOURNALBAKE_KIND_H_

#include "buildlib/builder_kind.h"
#include "journalbake/quest_database.h"

namespace journalbake {

inline constexpr const char* kTableFiles[] = {"Briefing.txt", "Quests.txt"};

// Its program, banner title, kind, database file, family and tables.
inline constexpr buildlib::BuilderKind kKind = buildlib::KindOf<QuestRecords>(
    "journalbake", "Quests database builder.\n", "quests", "quests.qdb",
    buildlib::BuilderFamily::kDirectTable, kTableFiles);

}  // namespace journalbake

#endif  // BAKE_JOURNALBAKE_JOURNALBAKE_KIND_H_
