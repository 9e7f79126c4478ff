// ItemPrototype: the part every item record (weapon, armour, quick item,
// quest item, loot item) shares, read from the same columns in every item
// table and written as the first sixteen value chunks of its element chunk.
//
// Value chunks (ids 0-15; each kind's own chunks follow from id 21 on):
//   0 name (text, lower case)   1 typeName (text, lower case)   2 typeIndex (int32)
//   3 materialName (text)       4 value4 (int32, always 0)
//   5 textureTypeIndex (int32)  6 textureTypeIndex2 (int32)
//   7 price  8 weight  9 size  10 mana (float32 each)   11 slots (int32)
//   12 durability (float32)     13 components (int32)   14 shopMask (uint32)
//   15 deconstructable (1 byte, 0 or 1)
// Type and material come from the kind's own column group (ItemKind); typeIndex
// stays 0 for kinds whose type has no index here (quick, quest and loot
// items), and no column fills value 4.
#ifndef BAKE_GEARBAKE_ITEM_PROTOTYPE_H_
#define BAKE_GEARBAKE_ITEM_PROTOTYPE_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "buildlib/game_vocabulary.h"
#include "buildlib/record_fields.h"

namespace gearbake {

// A kind whose type has an index, where an unknown type is an error: one
// "ERROR: Unknown <noun> name: ..." line, counted toward the tenth, and a
// located line beside it naming the row, the type as written and the known
// types nearest to it.
struct IndexedTypes {
  int32_t (*from_name)(std::string* text);  // lower-cases `text` and looks it up
  int32_t unknown;                          // what from_name gives an unknown type
  std::span<const buildlib::VocabularyEntry> words;
  const char* noun;   // "weapon"
  const char* what;   // "a weapon type"
  const char* known;  // "the weapon types"
};

// Where an item kind's table keeps the shared type and material.
struct ItemKind {
  // The kind's column group: its type is the column "Type" of this group.
  // Empty for a kind without type and material columns.
  std::string_view group;
  const char* material_column = "";   // in the same group
  const char* material_default = "";  // for an empty material cell
  // How the type's index comes from its text; null when the kind stores no
  // type index.
  const IndexedTypes* types = nullptr;
};

struct ItemPrototype {
  std::string name;
  std::string typeName;
  int32_t typeIndex = 0;
  std::string materialName;
  int32_t value4 = 0;
  int32_t textureTypeIndex = -1;
  int32_t textureTypeIndex2 = -1;
  float price = 1.0f;
  float weight = 1.0f;
  float size = 1.0f;
  float mana = 0.0f;
  int32_t slots = 0;
  float durability = 1.0f;
  int32_t components = 1;
  uint32_t shopMask = 0;
  uint8_t deconstructable = 0;

  // Value chunks 0-15; each kind's Describe declares them first.
  void DescribeItem(buildlib::FieldVisitor& v, const ItemKind& kind);
};

}  // namespace gearbake

#endif  // BAKE_GEARBAKE_ITEM_PROTOTYPE_H_
