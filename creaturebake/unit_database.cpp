/*
 * Connects the four table builders to units.udb. Each step gives its progress text, table file and
 * header kind, and names a function that fills one list of the database. kCreaturebake binds the
 * steps to the banner and the file name.
 */
#include "creaturebake/unit_database.h"

#include "creaturebake/creaturebake_kind.h"

#include "creaturebake/hit_location_table.h"

namespace creaturebake {

namespace {

using buildlib::HeaderKind;
using buildlib::TableSpec;

int BuildNpcPrototypes(buildlib::RunContext& run, UnitDatabase& database, const TableSpec& table) {
  return buildlib::BuildList(run, table, &database.npcPrototypes);
}

int BuildUnitPrototypes(buildlib::RunContext& run, UnitDatabase& database, const TableSpec& table) {
  return buildlib::BuildList(run, table, &database.unitPrototypes);
}

int BuildRaces(buildlib::RunContext& run, UnitDatabase& database, const TableSpec& table) {
  return buildlib::BuildList(run, table, &database.races);
}

// Hit location types go through their own builder rather than the generic BuildList used for the
// other three lists.
int BuildHitLocations(buildlib::RunContext& run, UnitDatabase& database, const TableSpec& table) {
  return BuildHitLocationTypes(run, table, &database.hitLocationTypes);
}

const char* const kCredits[] = {
    "Compiles the NPC, unit prototype, race and hit location tables of the current\n",
    "directory into units.udb.\n",
};

// The array order is the build order, and the chunk ids in UnitDatabase::Describe run the other
// way.
const buildlib::ListStep<UnitDatabase> kTables[] = {
    {{"Building NPC prototypes list:", "NPCs.txt", HeaderKind::kOneRow}, BuildNpcPrototypes},
    {{"Building unit prototypes list:", "MonstersPrototypes.txt", HeaderKind::kTwoRow},
     BuildUnitPrototypes},
    {{"Building races list:", "RaceModels.txt", HeaderKind::kTwoRow}, BuildRaces},
    {{"Building hit location types list:", "HitLocations.txt", HeaderKind::kTwoRow},
     BuildHitLocations},
};

}  // namespace

const buildlib::BuilderProgram<UnitDatabase> kCreaturebake = {
    {kKind.title, kCredits, kKind.program},
    kKind.file_name,
    kTables,
};

}  // namespace creaturebake
