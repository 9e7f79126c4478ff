#include "gearbake/loot_item_prototype.h"

#include <string>
#include <string_view>

#include "gearbake/item_vocabulary.h"

namespace gearbake {

namespace {

constexpr std::string_view kGroup = "Loot";

constexpr ItemKind kLootItemKind = {kGroup, "Scrap Material", "", nullptr};

// Subtracted from "Loot" "Material": the table numbers loot materials 3 higher.
constexpr uint32_t kLootMaterialBase = 3;

// Wraps around in 32 bits, so the smallest integer does not overflow.
int32_t GameLootMaterial(int32_t table_material) {
  return static_cast<int32_t>(static_cast<uint32_t>(table_material) - kLootMaterialBase);
}

}  // namespace

void LootItemPrototype::Describe(buildlib::FieldVisitor& v) {
  using namespace buildlib;  // the cell kinds
  DescribeItem(v, kLootItemKind);
  // Type and kind come from the type and name read with the shared fields.
  Declare(v, 21, "Loot Type", lootType, Logic([this](const Row& row) {
            lootType = LookUpWord(row, {kGroup, "Type"}, typeName, "none", kLootTypeWords);
          }));
  Declare(v, 22, "Loot Kind", lootKind,
          Logic([this](const Row&) { lootKind = LootKindFromName(name); }));
  Declare(v, 23, "Loot Material", lootMaterial, IntCell({kGroup, "Material"}, 0), GameLootMaterial);
}

}  // namespace gearbake
