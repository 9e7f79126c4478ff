/*
 * Declares the three columns that skills and perks share as value chunks 0 to 2, each with the
 * value its empty cell reads as.
 */
#include "talentbake/talent.h"

namespace talentbake {

void Talent::DescribeTalent(buildlib::FieldVisitor& v) {
  using namespace buildlib;  // the cell kinds
  Declare(v, 0, "Name", name, TextCell("Name", kNoText));
  Declare(v, 1, "Code", code, TextCell("Code", kNoText));
  Declare(v, 2, "Texture Type Index", textureTypeIndex, IntCell("Texture Type Index", -1));
}

}  // namespace talentbake
