// gearbake as the rest of the toolkit knows it (see buildlib/builder_kind.h):
// items.idb, built from the tables below, in build order. The program's
// description takes its names from here.
#ifndef BAKE_GEARBAKE_GEARBAKE_KIND_H_
#define BAKE_GEARBAKE_GEARBAKE_KIND_H_

#include "buildlib/builder_kind.h"
#include "gearbake/item_database.h"

namespace gearbake {

inline constexpr const char* kTableFiles[] = {
    "Materials.txt",  "Weapons.txt",    "Armors.txt",
    "QuickItems.txt", "QuestItems.txt", "LootItems.txt",
};

// Its program, banner title, kind, database file, family and tables.
inline constexpr buildlib::BuilderKind kKind =
    buildlib::KindOf<ItemDatabase>("gearbake", "Items database builder.\n", "items", "items.idb",
                                   buildlib::BuilderFamily::kTable, kTableFiles);

}  // namespace gearbake

#endif  // BAKE_GEARBAKE_GEARBAKE_KIND_H_
