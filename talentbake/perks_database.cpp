/*
 * Wires the two table builds into the talentbake program. Each entry of kTables pairs a banner
 * line and a table file, read with a one-row header, with a function that fills one list of
 * PerksDatabase through buildlib::BuildList. kTalentbake joins these steps, in build order, with
 * the credits text and the names taken from kKind.
 */
#include "talentbake/perks_database.h"

#include "talentbake/talentbake_kind.h"

namespace talentbake {

namespace {

using buildlib::TableSpec;

int BuildSkills(buildlib::RunContext& run, PerksDatabase& database, const TableSpec& table) {
  return buildlib::BuildList(run, table, &database.skills);
}

int BuildPerks(buildlib::RunContext& run, PerksDatabase& database, const TableSpec& table) {
  return buildlib::BuildList(run, table, &database.perks);
}

const char* const kCredits[] = {
    "Compiles Skills.txt and Perks.txt from the current directory into perks.pdb.\n",
    "Skills and perks keep the row order of their tables.\n",
};

const buildlib::ListStep<PerksDatabase> kTables[] = {
    {{"Building skills list:", "Skills.txt", buildlib::HeaderKind::kOneRow}, BuildSkills},
    {{"Building perks list:", "Perks.txt", buildlib::HeaderKind::kOneRow}, BuildPerks},
};

}  // namespace

const buildlib::BuilderProgram<PerksDatabase> kTalentbake = {
    {kKind.title, kCredits, kKind.program},
    kKind.file_name,
    kTables,
};

}  // namespace talentbake
