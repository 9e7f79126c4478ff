#include "creaturebake/unit_weapon_type.h"

namespace creaturebake {

namespace {

constexpr int32_t kNoMatch = -1;

int32_t UnitWeaponType(const std::string& lowered) {
  int32_t code = buildlib::LookupCode(buildlib::kWeaponTypes, lowered, kNoMatch);
  if (code == kNoMatch) code = buildlib::LookupCode(kUnitWeaponTypes, lowered, kNoMatch);
  return code;
}

}  // namespace

int32_t AttackWeaponTypeFromName(std::string* text) {
  *text = buildlib::ToLowerAscii(*text);
  int32_t code = UnitWeaponType(*text);
  return code == kNoMatch ? kHands : code;
}

int32_t RealWeaponTypeFromName(std::string* text) {
  *text = buildlib::ToLowerAscii(*text);
  int32_t code = UnitWeaponType(*text);
  if (code == kNoMatch) code = buildlib::LookupCode(kHandKinds, *text, kHands);
  return code;
}

}  // namespace creaturebake
