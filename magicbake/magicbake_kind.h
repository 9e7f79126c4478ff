// magicbake as the rest of the toolkit knows it (see buildlib/builder_kind.h):
// spells.sdb, built from the tables below, in build order. The program's
// description takes its names from here.
#ifndef BAKE_MAGICBAKE_MAGICBAKE_KIND_H_
#define BAKE_MAGICBAKE_MAGICBAKE_KIND_H_

#include "buildlib/builder_kind.h"
#include "magicbake/spell_database.h"

namespace magicbake {

inline constexpr const char* kTableFiles[] = {
    "SpellModifiers.txt", "SpellPrototypes.txt", "S_Spells.txt", "S_Armors.txt", "S_Weapons.txt",
};

// Its program, banner title, kind, database file, family and tables.
inline constexpr buildlib::BuilderKind kKind =
    buildlib::KindOf<SpellDatabase>("magicbake", "Spells database builder.\n", "spells",
                                    "spells.sdb", buildlib::BuilderFamily::kTable, kTableFiles);

}  // namespace magicbake

#endif  // BAKE_MAGICBAKE_MAGICBAKE_KIND_H_
