// MaterialPrototype: one material items are made of, as one element chunk of
// list 1 in items.idb, filled from one row of "Materials.txt". Materials share
// column names with the items ("General" "Price" and so on) but not their
// defaults: a missing price, weight, mana, durability, damage or absorption
// is -1.0 here.
//
// Element chunk layout (value chunk ids):
//   0 name (text, lower case)   1 materialType (text)   2 codeName (text)
//   3 index (int32: position in the list, from 0)
//   4 price  5 weight  6 mana (float32 each)   7 slots (int32)
//   8 durability (float32)   9 skill (int32)   10 damage (float32)
//   11 absorption (7 x float32, damage-kind order, as read)
//   12 crippledMask (uint32)   13 shopMask (uint32)
#ifndef BAKE_GEARBAKE_MATERIAL_PROTOTYPE_H_
#define BAKE_GEARBAKE_MATERIAL_PROTOTYPE_H_

#include <cstdint>
#include <string>

#include "buildlib/record_fields.h"
#include "gearbake/item_columns.h"

namespace gearbake {

struct MaterialPrototype {
  std::string name;
  std::string materialType;
  std::string codeName;
  int32_t index = 0;
  float price = -1.0f;
  float weight = -1.0f;
  float mana = -1.0f;
  int32_t slots = 0;
  float durability = -1.0f;
  int32_t skill = 0;
  float damage = -1.0f;
  DamageValues absorption{};
  uint32_t crippledMask = 0;
  uint32_t shopMask = 0;

  void Describe(buildlib::FieldVisitor& v);
};

}  // namespace gearbake

#endif  // BAKE_GEARBAKE_MATERIAL_PROTOTYPE_H_
