/*
 * Maps item type, damage type and loot kind names to their codes, with a fallback code for an
 * unknown name. The functions taking a string pointer pass the caller's text to LowerAndLookUp.
 * The functions taking a const string look up a lower-cased copy instead.
 */
#include "gearbake/item_vocabulary.h"

namespace gearbake {

using buildlib::LowerAndLookUp;

int32_t WeaponTypeFromName(std::string* text) {
  return LowerAndLookUp(buildlib::kWeaponTypes, text, kUnknownWeaponType);
}

int32_t ArmorTypeFromName(std::string* text) {
  return LowerAndLookUp(kArmorTypes, text, kUnknownArmorType);
}

int32_t QuickItemTypeFromName(std::string* text) {
  return LowerAndLookUp(kQuickItemTypeWords.words, text, kQuickItemTypeWords.fallback);
}

int32_t LootTypeFromName(std::string* text) {
  return LowerAndLookUp(kLootTypeWords.words, text, kLootTypeWords.fallback);
}

// The lookup uses a lower-cased copy, so the caller's text keeps its case.
int32_t DamageTypeFromName(const std::string& text) {
  return buildlib::LookupCode(kDamageTypeWords.words, buildlib::ToLowerAscii(text),
                              kDamageTypeWords.fallback);
}

int32_t LootKindFromName(const std::string& name) {
  // An unknown loot kind gives kNoSuchKind.
  return buildlib::LookupCode(kLootKinds, buildlib::ToLowerAscii(name), kNoSuchKind);
}

}  // namespace gearbake
