/*
 * Lists the five build steps of spells.sdb and makes the program from them. Each step pairs a
 * table's title, file and header kind with the function that fills one SpellDatabase list. The
 * three complex-spell steps also name a direct text read and a read-ahead. The steps appear in
 * array order, modifiers before spells.
 */
#include "magicbake/spell_database.h"

#include "magicbake/magicbake_kind.h"

namespace magicbake {

namespace {

using buildlib::TableSpec;

int BuildModifiers(buildlib::RunContext& run, SpellDatabase& database, const TableSpec& table) {
  return buildlib::BuildList(run, table, &database.modifiers);
}

int BuildSpells(buildlib::RunContext& run, SpellDatabase& database, const TableSpec& table) {
  return buildlib::BuildList(run, table, &database.spells);
}

// One step per complex-spell list; the three tables are alike.
template <std::vector<ComplexSpell> SpellDatabase::*kList>
int BuildComplexList(buildlib::RunContext& run, SpellDatabase& database, const TableSpec& table) {
  // The member pointer picks which of the three complex lists this instantiation fills, so one
  // function serves S_Spells, S_Armors and S_Weapons.
  return BuildComplexSpells(run, table.title, table.file_name, &(database.*kList));
}
template <std::vector<ComplexSpell> SpellDatabase::*kList>
ptrdiff_t ReadComplexListAhead(SpellDatabase& database, const TableSpec& table) {
  // Fills the same member that BuildComplexList fills for that table, so the read-ahead and the
  // step share one destination list.
  return ReadComplexSpellsAhead(table.file_name, &(database.*kList));
}

const char* const kCredits[] = {
    "Compiles the spell modifier, spell prototype and complex-spell tables\n",
    "of the current directory into spells.sdb.\n",
};

// All three complex-spell steps print this one title, so their progress lines look alike.
constexpr const char kComplexTitle[] = "building complex spells list";
constexpr buildlib::HeaderKind kOneRow = buildlib::HeaderKind::kOneRow;
// The complex-spell tables are read straight from their text.
constexpr buildlib::TableRead kDirect = buildlib::TableRead::kDirect;

const buildlib::ListStep<SpellDatabase> kTables[] = {
    {{"Building modifiers list:", "SpellModifiers.txt", kOneRow}, BuildModifiers},
    {{"Building spells list:", "SpellPrototypes.txt", kOneRow}, BuildSpells},
    {{kComplexTitle, "S_Spells.txt", kOneRow}, BuildComplexList<&SpellDatabase::spellComplexes>, kDirect,
     ReadComplexListAhead<&SpellDatabase::spellComplexes>},
    {{kComplexTitle, "S_Armors.txt", kOneRow}, BuildComplexList<&SpellDatabase::armorComplexes>, kDirect,
     ReadComplexListAhead<&SpellDatabase::armorComplexes>},
    {{kComplexTitle, "S_Weapons.txt", kOneRow}, BuildComplexList<&SpellDatabase::weaponComplexes>, kDirect,
     ReadComplexListAhead<&SpellDatabase::weaponComplexes>},
};

}  // namespace

// Banner title and program name come from kKind, so this description and the toolkit's kind entry
// share their names.
const buildlib::BuilderProgram<SpellDatabase> kMagicbake = {
    {kKind.title, kCredits, kKind.program},
    kKind.file_name,
    kTables,
};

}  // namespace magicbake
