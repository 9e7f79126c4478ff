// trailbake as the rest of the toolkit knows it (see buildlib/builder_kind.h):
// prints.db, built from the tables below, in build order. The program's
// description takes its names from here.
#ifndef BAKE_TRAILBAKE_TRAILBAKE_KIND_H_
#define BAKE_TRAILBAKE_TRAILBAKE_KIND_H_

#include "buildlib/builder_kind.h"
#include "trailbake/prints_database.h"

namespace trailbake {

inline constexpr const char* kTableFiles[] = {"BloodPrints.txt", "FootPrints.txt", "FirePrints.txt"};

inline constexpr buildlib::BuilderKind kKind = buildlib::KindOf<PrintsDatabase>({
    .program = "trailbake",
    .title = "Terrain Prints database builder.\n",
    .name = "prints",
    .file_name = "prints.db",
    .family = buildlib::BuilderFamily::kTable,
    .tables = kTableFiles,
});

}  // namespace trailbake

#endif  // BAKE_TRAILBAKE_TRAILBAKE_KIND_H_
