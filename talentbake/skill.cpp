/*
 * Declares a skill's columns: the shared Talent ones first, then its base attributes as a list of
 * texts.
 */
#include "talentbake/skill.h"

namespace talentbake {

void Skill::Describe(buildlib::FieldVisitor& v) {
  using namespace buildlib;  // the cell kinds
  DescribeTalent(v);
  Declare(v, 10, "Base Attributes", baseAttributes, TextListCell("Base Attributes"));
}

}  // namespace talentbake
