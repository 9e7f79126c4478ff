/*
 * Declares a quick item's chunks 21 to 27, after the shared item chunks, each read from a column
 * under "Quick Items". The type and damage words become codes through closed vocabularies, so an
 * unknown word gives a warning and a fallback instead of an error.
 */
#include "gearbake/quick_item_prototype.h"

#include <string_view>

#include "gearbake/item_vocabulary.h"

namespace gearbake {

namespace {

constexpr std::string_view kGroup = "Quick Items";

// The material comes from "Material Type" and is "none" when the cell is empty. The null type
// index leaves typeIndex at 0.
constexpr ItemKind kQuickItemKind = {kGroup, "Material Type", "none", nullptr};

int32_t DamageTypeCode(const std::string& word, const buildlib::Row& row,
                       const buildlib::CellInfo& cell) {
  // Any word outside the damage kinds becomes kGeneralDamage (6) and a warning names the row and
  // cell.
  return buildlib::LookUpWord(row, cell, word, kDamageTypeWords);
}

}  // namespace

void QuickItemPrototype::Describe(buildlib::FieldVisitor& v) {
  using namespace buildlib;  // the cell kinds
  // This call must come first, because the type lookup below reuses the typeName it reads.
  DescribeItem(v, kQuickItemKind);
  // From the type text read with the shared fields, not read again.
  Declare(v, 21, "Quick Items Type", quickItemType, Logic([this](const Row& row) {
            quickItemType =
                LookUpWord(row, {kGroup, "Type"}, typeName, "none", kQuickItemTypeWords);
          }));
  Declare(v, 22, "Skill", skill, IntCell({kGroup, "Skill"}, 0));
  Declare(v, 23, "Damage", damage, RealCell({kGroup, "Damage"}, 0.0f));
  Declare(v, 24, "Damage Type", damageType, TextCell({kGroup, "Damage Type"}, "piercing"),
          DamageTypeCode);
  Declare(v, 25, "Spell", spell, TextCell({kGroup, "Spell"}, ""));
  // ReadSkillEntries fills both skill arrays from "Lists" in one pass.
  Declare(v, 26, "Lists: science, stealing, tame", skills.threeSkills,
          Logic([this](const Row& row) { ReadSkillEntries(row, &skills); }));
  Declare(v, 27, "Lists: melee to awareness", skills.eightSkills);  // filled with the entries
}

}  // namespace gearbake
