// NpcPrototype: the character sheet of a non-player character, as one element
// chunk of list 4 in units.udb, filled from one row of "NPCs.txt" (one-row
// header). Nothing is lower-cased; names in its lists are not resolved.
//
// Element chunk layout (value chunk ids):
//   0 name (text; empty without a "Name" cell)   1 cps (int32)
//   2 experience   3 strength   4 dexterity   5 intelligence (float32)
//   6 the three-skill block: science, stealing, tame (3 bytes)
//   7 the eight-skill block: melee, archery, backstab, elemental, senses,
//     astral, stealth, awareness (8 bytes)
//   8 perks   9 weapons   10 questItems   11 spells (lists of texts)
//   12 expToDistribute (float32)   13 money (int32)   14 useVoice (1 byte flag)
// A skill byte is the cell's integer cut to its low 8 bits (300 is 44, -1 is 255).
#ifndef BAKE_CREATUREBAKE_NPC_PROTOTYPE_H_
#define BAKE_CREATUREBAKE_NPC_PROTOTYPE_H_

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "buildlib/game_vocabulary.h"
#include "buildlib/record_fields.h"

namespace creaturebake {

struct NpcPrototype {
  std::string name;
  int32_t cps = 0;
  float experience = 0.0f;
  float strength = 0.0f;
  float dexterity = 0.0f;
  float intelligence = 0.0f;
  std::array<uint8_t, buildlib::kThreeSkillBlock.size()> threeSkills{};  // by block position
  std::array<uint8_t, buildlib::kEightSkillBlock.size()> eightSkills{};  // by block position
  std::vector<std::string> perks;
  std::vector<std::string> weapons;
  std::vector<std::string> questItems;
  std::vector<std::string> spells;
  float expToDistribute = 0.0f;
  int32_t money = 0;
  uint8_t useVoice = 0;

  void Describe(buildlib::FieldVisitor& v);
};

}  // namespace creaturebake

#endif  // BAKE_CREATUREBAKE_NPC_PROTOTYPE_H_
