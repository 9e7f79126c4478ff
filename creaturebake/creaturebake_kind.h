// creaturebake as the rest of the toolkit knows it (see buildlib/builder_kind.h):
// units.udb, built from the tables below, in build order. The program's
// description takes its names from here.
#ifndef BAKE_CREATUREBAKE_CREATUREBAKE_KIND_H_
#define BAKE_CREATUREBAKE_CREATUREBAKE_KIND_H_

#include "buildlib/builder_kind.h"
#include "creaturebake/unit_database.h"

namespace creaturebake {

inline constexpr const char* kTableFiles[] = {
    "NPCs.txt",
    "MonstersPrototypes.txt",
    "RaceModels.txt",
    "HitLocations.txt",
};

// Its program, banner title, kind, database file, family and tables.
inline constexpr buildlib::BuilderKind kKind =
    buildlib::KindOf<UnitDatabase>("creaturebake", "Units database builder.\n", "units",
                                   "units.udb", buildlib::BuilderFamily::kTable, kTableFiles);

}  // namespace creaturebake

#endif  // BAKE_CREATUREBAKE_CREATUREBAKE_KIND_H_
