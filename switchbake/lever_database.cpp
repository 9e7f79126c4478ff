#include "switchbake/lever_database.h"

#include "switchbake/switchbake_kind.h"

namespace switchbake {

namespace {

int BuildLevers(LeverDatabase& database, const buildlib::TableSpec& table) {
  return buildlib::BuildList(table, &database.levers);
}

const char* const kCredits[] = {
    "Compiles LeverPrototypes.txt from the current directory into levers.ldb.\n",
};

const buildlib::TableStep<LeverDatabase> kTables[] = {
    {{"Building levers list:", "LeverPrototypes.txt", buildlib::HeaderKind::kOneRow}, BuildLevers},
};

}  // namespace

const buildlib::BuilderProgram<LeverDatabase> kSwitchbake = {
    {kKind.title, kCredits, kKind.program},
    kKind.file_name,
    kTables,
};

}  // namespace switchbake
