// talentbake as the rest of the toolkit knows it (see buildlib/builder_kind.h):
// perks.pdb, built from the tables below, in build order. The program's
// description takes its names from here.
#ifndef BAKE_TALENTBAKE_TALENTBAKE_KIND_H_
#define BAKE_TALENTBAKE_TALENTBAKE_KIND_H_

#include "buildlib/builder_kind.h"
#include "talentbake/perks_database.h"

namespace talentbake {

inline constexpr const char* kTableFiles[] = {"Skills.txt", "Perks.txt"};

// Its program, banner title, kind, database file, family and tables.
inline constexpr buildlib::BuilderKind kKind =
    buildlib::KindOf<PerksDatabase>("talentbake", "Perks/skills database builder.\n", "perks",
                                    "perks.pdb", buildlib::BuilderFamily::kTable, kTableFiles);

}  // namespace talentbake

#endif  // BAKE_TALENTBAKE_TALENTBAKE_KIND_H_
