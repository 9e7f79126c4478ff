// The weapon type codes of unit prototypes. Units know the shared weapon
// types (kWeaponTypes) under a few more names, plus magic and bare hands; the
// "real" attack type also tells the seven kinds of hands apart, which the
// plain attack type counts as hands. Both lookups lower-case the text in
// place; a text that matches nothing is hands, silently. Code 7 is never given.
#ifndef BAKE_CREATUREBAKE_UNIT_WEAPON_TYPE_H_
#define BAKE_CREATUREBAKE_UNIT_WEAPON_TYPE_H_

#include <array>
#include <cstdint>
#include <string>

#include "buildlib/game_vocabulary.h"

namespace creaturebake {

inline constexpr int32_t kHands = 8;

// Names units use besides the shared weapon types.
inline constexpr std::array<buildlib::VocabularyEntry, 5> kUnitWeaponTypes{{
    {"knife", 2}, {"pike", 3}, {"bludgeon", 4}, {"magic", 16}, {"hands", kHands},
}};
// The kinds of hands only the real attack type tells apart.
inline constexpr std::array<buildlib::VocabularyEntry, 7> kHandKinds{{
    {"hands1", 9}, {"hands2", 10}, {"hands3", 11}, {"hands4", 12},
    {"hands5", 13}, {"hands6", 14}, {"hands7", 15},
}};

int32_t AttackWeaponTypeFromName(std::string* text);
int32_t RealWeaponTypeFromName(std::string* text);

}  // namespace creaturebake

#endif  // BAKE_CREATUREBAKE_UNIT_WEAPON_TYPE_H_
