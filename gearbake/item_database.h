// ItemDatabase: items.idb, built from the six item tables of the current
// directory, each with a two-row header (column groups above their columns).
//
// items.idb holds six lists, in this order and with these list chunk ids:
//   1 materials ("Materials.txt")     2 weapons ("Weapons.txt")
//   3 armours ("Armors.txt")          4 quick items ("QuickItems.txt")
//   5 quest items ("QuestItems.txt")  6 loot items ("LootItems.txt")
// Each list holds one element chunk per row, in row order. A table that
// cannot be read leaves its list empty; the database is still written.
#ifndef BAKE_GEARBAKE_ITEM_DATABASE_H_
#define BAKE_GEARBAKE_ITEM_DATABASE_H_

#include <vector>

#include "buildlib/builder_program.h"
#include "gearbake/armor_prototype.h"
#include "gearbake/loot_item_prototype.h"
#include "gearbake/material_prototype.h"
#include "gearbake/quest_item_prototype.h"
#include "gearbake/quick_item_prototype.h"
#include "gearbake/weapon_prototype.h"

namespace gearbake {

struct ItemDatabase {
  std::vector<MaterialPrototype> materials;
  std::vector<WeaponPrototype> weapons;
  std::vector<ArmorPrototype> armors;
  std::vector<QuickItemPrototype> quickItems;
  std::vector<QuestItemPrototype> questItems;
  std::vector<LootItemPrototype> lootItems;

  void Describe(buildlib::FieldVisitor& v) {
    buildlib::Declare(v, 1, "Materials", materials);
    buildlib::Declare(v, 2, "Weapons", weapons);
    buildlib::Declare(v, 3, "Armors", armors);
    buildlib::Declare(v, 4, "Quick Items", quickItems);
    buildlib::Declare(v, 5, "Quest Items", questItems);
    buildlib::Declare(v, 6, "Loot Items", lootItems);
  }
};

// The whole program: banner, database file and its six tables.
extern const buildlib::BuilderProgram<ItemDatabase> kGearbake;

}  // namespace gearbake

#endif  // BAKE_GEARBAKE_ITEM_DATABASE_H_
