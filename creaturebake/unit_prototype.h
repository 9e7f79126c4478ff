// UnitPrototype: the template of one kind of creature (race, looks, stats,
// skills, senses, loot, items, spells, equipment), as one element chunk of
// list 3 in units.udb, filled from one row of "MonstersPrototypes.txt"
// (two-row header). Many numbers default to -1; they are stored as they are.
//
// Element chunk layout (value chunk ids):
//   0 name   1 baseRace (texts)   2 slot (int32, never filled, written as 0)
//   3 skinIndex   4 hair (int32)   5, 6, 7 complection (float32 each)
//   8 sfxPath   9 health   10 mana   11 absorbtion   12 actions   13 move
//   14 attackRange   15 toHit   16 parry   17 weaponWeight (float32)
//   18 weaponType (int32)   19 damageMin   20 damageRange (max - min)
//   21 skillGeneral   22 skillSteal   23 skillTame   24 skillPeripheral
//   25 senses: sight, infra, senselife, hearing, smell, tracking (6 x float32)
//   26 detections, same order (6 x float32, percent x 0.01)
//   27 commonLoot   28 rareLoot (nested, see loot_rule.h)
//   29 items (list of texts, lower case)
//   30 otherSkills: elemental, senses, astral (3 x float32)
//   31 spells (list of texts)   32 wears (list of texts, lower case)
//   33 weapon (text, lower case)   34 infoWindowScale   35 altitude
//   36 toHitRandom   37 dialogCameraDistance   38 dialogCameraHeight
//   39 realWeaponType (int32)   40 detonation   41 baseLevel (int32)
//   42 secondWeapon (text, lower case)   43 experience
#ifndef BAKE_CREATUREBAKE_UNIT_PROTOTYPE_H_
#define BAKE_CREATUREBAKE_UNIT_PROTOTYPE_H_

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "buildlib/record_fields.h"
#include "creaturebake/loot_rule.h"

namespace creaturebake {

struct UnitPrototype {
  std::string name;
  std::string baseRace;  // a race's name, letter case kept
  int32_t slot = 0;
  int32_t skinIndex = 0;
  int32_t hair = 0;
  std::array<float, 3> complection{};
  float infoWindowScale = 0.0f;
  float altitude = 0.0f;
  float dialogCameraDistance = 0.0f;
  float dialogCameraHeight = 0.0f;
  float detonation = 0.0f;
  std::string sfxPath;
  float health = 0.0f;
  float mana = 0.0f;
  int32_t baseLevel = 0;
  float experience = 0.0f;
  float absorbtion = 0.0f;
  float actions = 0.0f;
  float move = 0.0f;
  float attackRange = 0.0f;
  float toHit = 0.0f;
  float toHitRandom = 0.0f;
  float parry = 0.0f;
  float weaponWeight = 0.0f;
  int32_t weaponType = 0;
  int32_t realWeaponType = 0;
  float damageMin = 0.0f;
  float damageRange = 0.0f;
  float skillGeneral = 0.0f;
  float skillSteal = 0.0f;
  float skillTame = 0.0f;
  float skillPeripheral = 0.0f;
  std::array<float, 6> senses{};
  std::array<float, 6> detections{};
  LootRule commonLoot{"Common loot"};
  LootRule rareLoot{"Rare loot"};
  std::vector<std::string> items;
  std::array<float, 3> otherSkills{};  // elemental, senses, astral
  std::vector<std::string> spells;
  std::vector<std::string> wears;
  std::string weapon;
  std::string secondWeapon;

  void Describe(buildlib::FieldVisitor& v);

 private:
  void ReadWeapons(const buildlib::Row& row);
};

}  // namespace creaturebake

#endif  // BAKE_CREATUREBAKE_UNIT_PROTOTYPE_H_
