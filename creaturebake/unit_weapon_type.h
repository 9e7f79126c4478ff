// The weapon type codes of unit prototypes. Units know the shared weapon
// types (kWeaponTypes) under a few more names, plus magic and bare hands; the
// "real" attack type also tells the seven kinds of hands apart, which the
// plain attack type counts as hands. Both lookups ignore letter case; a text
// that matches nothing is hands, and the row warns. Code 7 is never given.
#ifndef BAKE_CREATUREBAKE_UNIT_WEAPON_TYPE_H_
#define BAKE_CREATUREBAKE_UNIT_WEAPON_TYPE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "buildlib/game_vocabulary.h"
#include "buildlib/table_row.h"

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

// The code of a weapon type word; one no lookup knows is hands, and the row
// warns (the real attack type also knows the kinds of hands).
int32_t AttackWeaponTypeFromName(const std::string& text, const buildlib::Row& row,
                                 const buildlib::CellInfo& cell);
int32_t RealWeaponTypeFromName(const std::string& text, const buildlib::Row& row,
                               const buildlib::CellInfo& cell);

}  // namespace creaturebake

#endif  // BAKE_CREATUREBAKE_UNIT_WEAPON_TYPE_H_
