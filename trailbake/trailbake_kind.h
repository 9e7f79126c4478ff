// trailbake as the rest of the toolkit knows it (see buildlib/builder_kind.h):
// prints.db, built from the tables below, in build order. The program's
// description takes its names from here.
#ifndef BAKE_TRAILBAKE_TRAILBAKE_KIND_H_
#define BAKE_TRAILBAKE_TRAILBAKE_KIND_H_

#include "buildlib/builder_kind.h"
#include "trailbake/prints_database.h"

namespace trailbake {

inline constexpr const char* kTableFiles[] = {"BloodPrints.txt", "FootPrints.txt",
                                              "FirePrints.txt"};

// Its program, banner title, kind, database file, family and tables.
inline constexpr buildlib::BuilderKind kKind =
    buildlib::KindOf<PrintsDatabase>("trailbake", "Terrain Prints database builder.\n", "prints",
                                     "prints.db", buildlib::BuilderFamily::kTable, kTableFiles);

}  // namespace trailbake

#endif  // BAKE_TRAILBAKE_TRAILBAKE_KIND_H_
