#include "gearbake/weapon_prototype.h"

#include <array>

#include "buildlib/number_text.h"
#include "gearbake/item_vocabulary.h"

namespace gearbake {

namespace {

// Damage cells are in tenths, proportions in percent; both single-precision
// factors, as the game multiplies them.
constexpr float kDamageScale = 0.1f;
constexpr float kPercent = 0.01f;

constexpr std::string_view kGroup = "Weapon";

constexpr IndexedTypes kWeaponTypeIndex = {WeaponTypeFromName, kUnknownWeaponType,
                                       buildlib::kWeaponTypes, "weapon", "a weapon type",
                                       "the weapon types"};
constexpr ItemKind kWeaponKind = {kGroup, "Material Type", "none", &kWeaponTypeIndex};

float ScaledDamage(float tenths) { return tenths * kDamageScale; }

// The weapon's own entries of "Lists", besides the skills.
enum WeaponEntry : int32_t { kAttackEntry, kDefenceEntry };
constexpr std::array<buildlib::VocabularyEntry, 2> kWeaponEntries{{
    {"attack", kAttackEntry}, {"defence", kDefenceEntry},
}};

}  // namespace

void WeaponPrototype::ReadEntries(const buildlib::Row& row) {
  attack = 0.0f;
  defence = 0.0f;
  ReadSkillEntries(row, &skills, kWeaponEntries, [this](int32_t entry, std::string_view value) {
    (entry == kAttackEntry ? attack : defence) = buildlib::LeadingReal(value);
  });
}

void WeaponPrototype::Describe(buildlib::FieldVisitor& v) {
  using namespace buildlib;  // the cell kinds
  DescribeItem(v, kWeaponKind);
  Declare(v, 21, "Actions", actions, IntCell({kGroup, "Actions"}, 0));
  Declare(v, 22, "Value 22", value22);  // no column fills it
  Declare(v, 23, "Range", range, RealCell({kGroup, "Range"}, -1.0f));
  Declare(v, 24, "Damage Min", damageMin, RealCell({kGroup, "Damage Min"}, -1.0f), ScaledDamage);
  // Declared after the minimum, which is filled first.
  Declare(v, 25, "Damage Spread", damageSpread, Logic([this](const Row& row) {
            const float damage_max = ScaledDamage(row.Real({kGroup, "Damage Max"}, -1.0f));
            damageSpread = damage_max - damageMin;
          }));
  Declare(v, 26, "Damage proportions", damageProportions, Logic([this](const Row& row) {
            damageProportions = ReadDamageKinds(row, "Damage proportions", -1.0f, kPercent);
          }));
  Declare(v, 27, "Lists: science, stealing, tame", skills.threeSkills,
          Logic([this](const Row& row) { ReadEntries(row); }));
  Declare(v, 28, "Lists: melee to awareness", skills.eightSkills);  // filled with the entries
  Declare(v, 29, "Lists: attack", attack);                          // filled with the entries
  Declare(v, 30, "Lists: defence", defence);                        // filled with the entries
}

}  // namespace gearbake
