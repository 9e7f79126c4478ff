// The weapon type lookups of unit prototypes: a word neither lookup knows is
// fought with as hands, which the row tells the designer.
#include "creaturebake/unit_weapon_type.h"

#include "buildlib/unknown_word.h"

namespace creaturebake {

namespace {

constexpr buildlib::ClosedVocabulary kRealWeaponWords{
    kRealWeaponTypes, kHands, {"a weapon type", "hands"}};

}  // namespace

int32_t AttackWeaponTypeFromName(const std::string& text, const buildlib::Row& row,
                                 const buildlib::CellInfo& cell) {
  const int32_t code =
      buildlib::LookupCode(kAttackWeaponTypes, buildlib::ToLowerAscii(text), kHands);
  // The kinds of hands are hands to the attack type too: words it knows, so
  // only a word the real attack type does not know either warns.
  if (code == kHands) buildlib::LookUpWord(row, cell, text, kRealWeaponWords);
  return code;
}

int32_t RealWeaponTypeFromName(const std::string& text, const buildlib::Row& row,
                               const buildlib::CellInfo& cell) {
  return buildlib::LookUpWord(row, cell, text, kRealWeaponWords);
}

}  // namespace creaturebake
