// SpellPrototype: the full description of one spell, as one element chunk of
// list 1 in spells.sdb, filled from one row of "SpellPrototypes.txt".
//
// Element chunk layout (value chunk ids):
//   0 name   1 code   2 subtypeName (texts; the subtype name lower-cased)
//   3 price (float32)   4 school (int32)   5 mana (float32)   6 slots (int32)
//   7 speed   8 range   9 area   10 effect (float32 each)
//   11 target (int32: the first byte of the "Target" text)
//   12 numTargets   13 duration   14 actions   15 requireTrace (int32 each)
//   16 builtInMods   17 specialMods (lists of 4-byte modifier codes: one
//      value chunk with id 1 per code)
//   18 textureTypeIndex (int32)   19 subtype (int32, from the subtype name)
//   20 modifiable (5 bytes: range, targets, area, effect, duration; 1 = may
//      be modified)
//   21 complex (int32)   22 shops (uint32 mask)
//   23 lightRed   24 lightGreen   25 lightBlue   26 lightRadius
//   27 fadeoutTime (float32 each)
// The subtype code sits with the school in the game's record but is written
// after the texture index, where the game's reader expects it.
#ifndef BAKE_MAGICBAKE_SPELL_PROTOTYPE_H_
#define BAKE_MAGICBAKE_SPELL_PROTOTYPE_H_

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "buildlib/record_fields.h"
#include "magicbake/modifier_code.h"

namespace magicbake {

struct SpellPrototype {
  // The properties a spell's modifiers may change, in the order of their bytes.
  static constexpr size_t kModifiableCount = 5;

  std::string name;
  std::string code;
  std::string subtypeName;
  float price = 0.0f;
  int32_t school = 0;
  float mana = 0.0f;
  int32_t slots = 0;
  float speed = 0.0f;
  float range = 0.0f;
  float area = 0.0f;
  float effect = 0.0f;
  int32_t target = 0;
  int32_t numTargets = 0;
  int32_t duration = 0;
  int32_t actions = 0;
  int32_t requireTrace = 0;
  std::vector<ModifierCode> builtInMods;
  std::vector<ModifierCode> specialMods;
  int32_t textureTypeIndex = 0;
  int32_t subtype = 0;
  std::array<uint8_t, kModifiableCount> modifiable{};
  int32_t complex = 0;
  uint32_t shops = 0;
  float lightRed = 0.0f;
  float lightGreen = 0.0f;
  float lightBlue = 0.0f;
  float lightRadius = 0.0f;
  float fadeoutTime = 0.0f;

  void Describe(buildlib::FieldVisitor& v);

 private:
  // The five "... Mod" columns, each 1 when missing.
  void ReadModifiable(const buildlib::Row& row);
};

}  // namespace magicbake

#endif  // BAKE_MAGICBAKE_SPELL_PROTOTYPE_H_
