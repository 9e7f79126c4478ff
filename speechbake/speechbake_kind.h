// speechbake as the rest of the toolkit knows it (see buildlib/builder_kind.h):
// acks.db, built from the tables below, in the order its missing tables are looked for and
// reported. The program's description takes its names from here.
#ifndef BAKE_SPEECHBAKE_SPEECHBAKE_KIND_H_
#define BAKE_SPEECHBAKE_SPEECHBAKE_KIND_H_

#include "buildlib/builder_kind.h"
#include "speechbake/ack_records.h"

namespace speechbake {

inline constexpr const char* kTableFiles[] = {
    "HeroAcks.txt", "HeroBored.txt",      "HeroNotifies.txt", "HeroRefuses.txt",
    "NPCs.txt",     "UnitPrototypes.txt", "UnitRaces.txt",    "Scenario.txt",
};

// Its program, banner title, kind, database file, family and tables.
inline constexpr buildlib::BuilderKind kKind =
    buildlib::KindOf<AckRecords>("speechbake", "Acks database builder.\n", "acks", "acks.db",
                                 buildlib::BuilderFamily::kDirectTable, kTableFiles);

}  // namespace speechbake

#endif  // BAKE_SPEECHBAKE_SPEECHBAKE_KIND_H_
