// UnitDatabase: units.udb, built from "NPCs.txt", "MonstersPrototypes.txt",
// "RaceModels.txt" and "HitLocations.txt", in that order.
//
// The main chunk holds the lists in the reverse of the build order: list 1
// the hit location types, 2 the races, 3 the unit prototypes, 4 the NPC
// prototypes, each in its table's row order. A table that cannot be read
// leaves its list empty and the database is still written.
#ifndef BAKE_CREATUREBAKE_UNIT_DATABASE_H_
#define BAKE_CREATUREBAKE_UNIT_DATABASE_H_

#include <vector>

#include "buildlib/builder_program.h"
#include "creaturebake/hit_location_type.h"
#include "creaturebake/npc_prototype.h"
#include "creaturebake/race.h"
#include "creaturebake/unit_prototype.h"

namespace creaturebake {

struct UnitDatabase {
  std::vector<HitLocationType> hitLocationTypes;
  std::vector<Race> races;
  std::vector<UnitPrototype> unitPrototypes;
  std::vector<NpcPrototype> npcPrototypes;

  void Describe(buildlib::FieldVisitor& v) {
    buildlib::Declare(v, 1, "Hit location types", hitLocationTypes);
    buildlib::Declare(v, 2, "Races", races);
    buildlib::Declare(v, 3, "Unit prototypes", unitPrototypes);
    buildlib::Declare(v, 4, "NPC prototypes", npcPrototypes);
  }
};

// The whole program: banner, database file and its four tables.
extern const buildlib::BuilderProgram<UnitDatabase> kCreaturebake;

}  // namespace creaturebake

#endif  // BAKE_CREATUREBAKE_UNIT_DATABASE_H_
