// Skill: one skill of the perks database, as one element chunk of list 1 in
// perks.pdb, filled from one row of "Skills.txt".
//
// Element chunk layout (value chunk ids):
//   0-2 the Talent chunks (name, code, textureTypeIndex)
//   10 baseAttributes (list of texts: one text chunk with id 1 per attribute;
//      an empty cell gives an empty list)
#ifndef BAKE_TALENTBAKE_SKILL_H_
#define BAKE_TALENTBAKE_SKILL_H_

#include <string>
#include <vector>

#include "talentbake/talent.h"

namespace talentbake {

struct Skill : Talent {
  std::vector<std::string> baseAttributes;

  void Describe(buildlib::FieldVisitor& v);
};

}  // namespace talentbake

#endif  // BAKE_TALENTBAKE_SKILL_H_
