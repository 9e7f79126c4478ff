/*
 * Declares how one row of the armour table fills an ArmorPrototype. The shared item chunks 0-15
 * come first, through kArmorKind. Then come the two protection blocks, the wounds flag, the wear
 * order and the skill slots, each bound to its value chunk id. ReadProtection builds each block
 * from the nine columns of one group.
 */
#include "gearbake/armor_prototype.h"

#include <string>

#include "gearbake/item_vocabulary.h"

namespace gearbake {

namespace {

// Absorption cells are in tenths, damage-kind cells in percent.
constexpr float kAbsorptionScale = 0.1f;
constexpr float kPercent = 0.01f;

constexpr IndexedTypes kArmorTypeIndex = {ArmorTypeFromName, kUnknownArmorType,
                                      gearbake::kArmorTypes, "armor", "an armor type",
                                      "the armor types"};
// The armour's type is column "Type" of group "Armor", its material is "Material Type" with "none"
// for an empty cell, and its index comes through kArmorTypeIndex.
constexpr ItemKind kArmorKind = {"Armor", "Material Type", "none", &kArmorTypeIndex};

// The protection block of the nine columns of `group`.
ProtectionBlock ReadProtection(const buildlib::Row& row, std::string_view group) {
  ProtectionBlock block;
  // Example: an absorption cell of 25 gives 2.5, and a missing cell gives -1.0 times 0.1, about
  // -0.1 in single precision.
  block.absorption = row.Real({group, "Absorption"}, -1.0f) * kAbsorptionScale;
  block.damage = ReadDamageKinds(row, group, -1.0f, kPercent);
  block.crippledMask = CrippledMask(row.TextList({group, "Crippled"}));
  return block;
}

}  // namespace

void ArmorPrototype::Describe(buildlib::FieldVisitor& v) {
  using namespace buildlib;  // the cell kinds
  DescribeItem(v, kArmorKind);
  Declare(v, 21, "Main", mainProtection,
          Logic([this](const Row& row) { mainProtection = ReadProtection(row, "Main"); }));
  Declare(v, 22, "Additional", additionalProtection, Logic([this](const Row& row) {
            additionalProtection = ReadProtection(row, "Additional");
          }));
  Declare(v, 23, "Apply Wounds", applyWounds, IntCell({"Graphics Data", "Apply Wounds"}, 1),
          Flag);
  Declare(v, 24, "Wear Order", wearOrder, IntCell({"Graphics Data", "Wear Order"}, 0));
  Declare(v, 25, "Lists: science, stealing, tame", skills.threeSkills,
          Logic([this](const Row& row) { ReadSkillEntries(row, &skills); }));
  // Chunk 26 has no cell or logic of its own; its eight slots are filled by the ReadSkillEntries
  // call that chunk 25 declares.
  Declare(v, 26, "Lists: melee to awareness", skills.eightSkills);  // filled with the entries
}

}  // namespace gearbake
