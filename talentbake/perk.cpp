#include "talentbake/perk.h"

#include "buildlib/game_vocabulary.h"
#include "buildlib/unknown_word.h"

namespace talentbake {

namespace {

// A perk whose skill is in neither block keeps both positions at "no skill".
constexpr buildlib::WordKind kSkillWord = {"a skill", "no skill"};

}  // namespace

void Perk::FindSkillBlocks() {
  const std::string lowered = buildlib::ToLowerAscii(skill);
  eightSkillIndex = buildlib::LookupCode(buildlib::kEightSkillBlock, lowered, kNoSkill);
  threeSkillIndex = buildlib::LookupCode(buildlib::kThreeSkillBlock, lowered, kNoSkill);
}

void Perk::Describe(buildlib::FieldVisitor& v) {
  using namespace buildlib;  // the cell kinds
  DescribeTalent(v);
  Declare(v, 10, "Perk", perk, TextCell("Perk", kNoText));
  Declare(v, 11, "Skill", skill, TextCell("Skill", kNoText));
  // The positions come from the skill text read just above, not read again.
  Declare(v, 12, "Eight Skill Index", eightSkillIndex,
          Logic([this](const Row& row) {
            FindSkillBlocks();
            // An empty or missing cell reads as the no-skill text: nothing was misspelt.
            if (eightSkillIndex == kNoSkill && threeSkillIndex == kNoSkill && skill != kNoText) {
              CheckWord(row, "Skill", skill, {kEightSkillBlock, kThreeSkillBlock}, kSkillWord);
            }
          }));
  Declare(v, 13, "Three Skill Index", threeSkillIndex);  // found with the eight-skill index
  Declare(v, 14, "SL", sl, IntCell("SL", 0));
  Declare(v, 15, "Str", strValue, RealCell("Str", 0.0f));
  Declare(v, 16, "Dex", dexValue, RealCell("Dex", 0.0f));
  Declare(v, 17, "Int", intValue, RealCell("Int", 0.0f));
  Declare(v, 18, "Cost", cost, IntCell("Cost", 1));
  Declare(v, 19, "Modifier", modifier, IntCell("Modifier", 0));
  Declare(v, 20, "Mult", mult, IntCell("Mult", 0));
  Declare(v, 21, "Add", add, IntCell("Add", 0));
  Declare(v, 22, "Active", active, IntCell("Active", 1), Flag);
  Declare(v, 23, "Perk Exclusive", perkExclusive, IntCell("Perk Exclusive", 0));
}

}  // namespace talentbake
