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

inline constexpr buildlib::BuilderKind kKind = buildlib::KindOf<UnitDatabase>({
    .program = "creaturebake",
    .title = "Units database builder.\n",
    .name = "units",
    .file_name = "units.udb",
    .family = buildlib::BuilderFamily::kTable,
    .tables = kTableFiles,
});

}  // namespace creaturebake

#endif  // BAKE_CREATUREBAKE_CREATUREBAKE_KIND_H_
