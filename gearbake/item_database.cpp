/*
 * Ties the six item tables to the lists of ItemDatabase. Each step pairs a banner line and a
 * two-row-header table file with the function that fills one list. kGearbake bundles these steps
 * with the title, credits, program name and output file taken from kKind.
 */
#include "gearbake/item_database.h"

#include "gearbake/gearbake_kind.h"

namespace gearbake {

namespace {

using buildlib::HeaderKind;
using buildlib::TableSpec;

// A list of `kList` with one record per row, filled from its declarations.
template <auto kList>
int BuildItems(buildlib::RunContext& run, ItemDatabase& database, const TableSpec& table) {
  // The pointer-to-member template argument gives one fill function per list, each filling rows
  // only from that record type's declarations.
  return buildlib::BuildList(run, table, &(database.*kList));
}

int BuildMaterials(buildlib::RunContext& run, ItemDatabase& database, const TableSpec& table) {
  // A material's index is its position in the list: the rows filled before it.
  int32_t index = 0;
  return buildlib::BuildList(run, table, &database.materials,
                             [&index](const buildlib::Row& row, MaterialPrototype& material) {
                               buildlib::FillRecord(row, material);
                               material.index = index++;
                             });
}

const char* const kCredits[] = {
    "Compiles the materials, weapons, armours, quick, quest and loot item tables\n",
    "from the current directory into items.idb.\n",
};

// Steps run in this order, which is also the order of the lists' chunk ids 1 to 6.
const buildlib::ListStep<ItemDatabase> kTables[] = {
    {{"Building materials list:", "Materials.txt", HeaderKind::kTwoRow}, BuildMaterials},
    {{"Building weapons list:", "Weapons.txt", HeaderKind::kTwoRow},
     BuildItems<&ItemDatabase::weapons>},
    {{"Building armors list:", "Armors.txt", HeaderKind::kTwoRow},
     BuildItems<&ItemDatabase::armors>},
    {{"Building quick items list:", "QuickItems.txt", HeaderKind::kTwoRow},
     BuildItems<&ItemDatabase::quickItems>},
    {{"Building quest items list:", "QuestItems.txt", HeaderKind::kTwoRow},
     BuildItems<&ItemDatabase::questItems>},
    {{"Building loot items list:", "LootItems.txt", HeaderKind::kTwoRow},
     BuildItems<&ItemDatabase::lootItems>},
};

}  // namespace

const buildlib::BuilderProgram<ItemDatabase> kGearbake = {
    {kKind.title, kCredits, kKind.program},
    kKind.file_name,
    kTables,
};

}  // namespace gearbake
