// Perk: one perk of the perks database, as one element chunk of list 2 in
// perks.pdb, filled from one row of "Perks.txt".
//
// Element chunk layout (value chunk ids, in the order they are written):
//   0-2 the Talent chunks (name, code, textureTypeIndex)
//   10 perk (text)   11 skill (text, as the table spells it)
//   12 eightSkillIndex (int32)   13 threeSkillIndex (int32)
//   14 sl (int32)   15 strValue   16 dexValue   17 intValue (float32 each)
//   18 cost   19 modifier   20 mult   21 add (int32 each)
//   22 active (1 byte, 0 or 1)   23 perkExclusive (int32)
// The skill is matched without regard to the case of its letters; its
// position in a skill block is kNoSkill when the skill is not in that block.
// The blocks share no word, so a skill lies in at most one of the two.
#ifndef BAKE_TALENTBAKE_PERK_H_
#define BAKE_TALENTBAKE_PERK_H_

#include <cstdint>
#include <string>

#include "talentbake/talent.h"

namespace talentbake {

// The position stored for a skill that is not in a block.
inline constexpr int32_t kNoSkill = 0x7FFFFFFF;

struct Perk : Talent {
  std::string perk;
  std::string skill;
  int32_t eightSkillIndex = kNoSkill;
  int32_t threeSkillIndex = kNoSkill;
  int32_t sl = 0;
  float strValue = 0.0f;
  float dexValue = 0.0f;
  float intValue = 0.0f;
  int32_t cost = 0;
  int32_t modifier = 0;
  int32_t mult = 0;
  int32_t add = 0;
  uint8_t active = 0;
  int32_t perkExclusive = 0;

  void Describe(buildlib::FieldVisitor& v);

 private:
  // Both block positions of `skill`.
  void FindSkillBlocks();
};

}  // namespace talentbake

#endif  // BAKE_TALENTBAKE_PERK_H_
