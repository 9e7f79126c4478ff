/*
 * Wires the lever table into the generic list builder. Its one step reads LeverPrototypes.txt,
 * which has a one-row header, into database.levers. kSwitchbake bundles that step with the banner
 * and database file name taken from kKind.
 */
#include "switchbake/lever_database.h"

#include "switchbake/switchbake_kind.h"

namespace switchbake {

namespace {

using buildlib::TableSpec;

int BuildLevers(buildlib::RunContext& run, LeverDatabase& database, const TableSpec& table) {
  // Each row becomes a LeverPrototype through its Describe.
  return buildlib::BuildList(run, table, &database.levers);
}

const char* const kCredits[] = {
    "Compiles LeverPrototypes.txt from the current directory into levers.ldb.\n",
};

const buildlib::ListStep<LeverDatabase> kTables[] = {
    {{"Building levers list:", "LeverPrototypes.txt", buildlib::HeaderKind::kOneRow}, BuildLevers},
};

}  // namespace

const buildlib::BuilderProgram<LeverDatabase> kSwitchbake = {
    {kKind.title, kCredits, kKind.program},
    kKind.file_name,
    kTables,
};

}  // namespace switchbake
