// The weapon type codes of unit prototypes. Units know the shared weapon
// types (kWeaponTypes) under a few more names, plus magic and bare hands; the
// "real" attack type also tells the seven kinds of hands apart, which the
// plain attack type counts as hands. Both lookups lower-case the text in
// place; a text that matches nothing is hands, silently. Code 7 is never given.
#ifndef BAKE_CREATUREBAKE_UNIT_WEAPON_TYPE_H_
#define BAKE_CREATUREBAKE_UNIT_WEAPON_TYPE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "buildlib/game_vocabulary.h"

namespace creaturebake {

inline constexpr int32_t kHands = 8;

// One vocabulary that extends another.
template <size_t A, size_t B>
constexpr std::array<buildlib::VocabularyEntry, A + B> Join(
    const std::array<buildlib::VocabularyEntry, A>& first,
    const std::array<buildlib::VocabularyEntry, B>& second) {
  std::array<buildlib::VocabularyEntry, A + B> joined{};
  for (size_t i = 0; i < A; ++i) joined[i] = first[i];
  for (size_t i = 0; i < B; ++i) joined[A + i] = second[i];
  return joined;
}

// Names units use besides the shared weapon types.
inline constexpr std::array<buildlib::VocabularyEntry, 5> kUnitOnlyWeaponTypes{{
    {"knife", 2}, {"pike", 3}, {"bludgeon", 4}, {"magic", 16},
    {"hands", kHands},
}};
// The kinds of hands only the real attack type tells apart.
inline constexpr std::array<buildlib::VocabularyEntry, 7> kHandKinds{{
    {"hands1", 9}, {"hands2", 10}, {"hands3", 11}, {"hands4", 12},
    {"hands5", 13}, {"hands6", 14}, {"hands7", 15},
}};
inline constexpr auto kAttackWeaponTypes = Join(buildlib::kWeaponTypes, kUnitOnlyWeaponTypes);
inline constexpr auto kRealWeaponTypes = Join(kAttackWeaponTypes, kHandKinds);

inline int32_t AttackWeaponTypeFromName(std::string* text) {
  return buildlib::LowerAndLookUp(kAttackWeaponTypes, text, kHands);
}
inline int32_t RealWeaponTypeFromName(std::string* text) {
  return buildlib::LowerAndLookUp(kRealWeaponTypes, text, kHands);
}

}  // namespace creaturebake

#endif  // BAKE_CREATUREBAKE_UNIT_WEAPON_TYPE_H_
