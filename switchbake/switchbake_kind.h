// switchbake as the rest of the toolkit knows it (see buildlib/builder_kind.h):
// levers.ldb, built from the tables below, in build order. The program's
// description takes its names from here.
#ifndef BAKE_SWITCHBAKE_SWITCHBAKE_KIND_H_
#define BAKE_SWITCHBAKE_SWITCHBAKE_KIND_H_

#include "buildlib/builder_kind.h"
#include "switchbake/lever_database.h"

namespace switchbake {

inline constexpr const char* kTableFiles[] = {"LeverPrototypes.txt"};

// Its program, banner title, kind, database file, family and tables.
inline constexpr buildlib::BuilderKind kKind =
    buildlib::KindOf<LeverDatabase>("switchbake", "Levers database builder.\n", "levers",
                                    "levers.ldb", buildlib::BuilderFamily::kTable, kTableFiles);

}  // namespace switchbake

#endif  // BAKE_SWITCHBAKE_SWITCHBAKE_KIND_H_
