#include "talentbake/perks_database.h"

#include "talentbake/talentbake_kind.h"

namespace talentbake {

namespace {

int BuildSkills(PerksDatabase& database, const buildlib::TableSpec& table) {
  return buildlib::BuildList(table, &database.skills);
}

int BuildPerks(PerksDatabase& database, const buildlib::TableSpec& table) {
  return buildlib::BuildList(table, &database.perks);
}

const char* const kCredits[] = {
    "Compiles Skills.txt and Perks.txt from the current directory into perks.pdb.\n",
    "Skills and perks keep the row order of their tables.\n",
};

const buildlib::TableStep<PerksDatabase> kTables[] = {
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
