// Talent: what a skill and a perk of the perks database share, the first
// three value chunks of their element chunks, read from the same three
// columns of "Skills.txt" and "Perks.txt".
//
//   0 name (text)   1 code (text)   2 textureTypeIndex (int32)
// An empty name or code reads as "none", an empty texture index as -1.
#ifndef BAKE_TALENTBAKE_TALENT_H_
#define BAKE_TALENTBAKE_TALENT_H_

#include <cstdint>
#include <string>

#include "buildlib/record_fields.h"

namespace talentbake {

// Every text column of both tables reads as this when its cell is empty.
inline constexpr char kNoText[] = "none";

struct Talent {
  std::string name;
  std::string code;
  int32_t textureTypeIndex = 0;

  // Value chunks 0-2; each kind's Describe declares them first.
  void DescribeTalent(buildlib::FieldVisitor& v);
};

}  // namespace talentbake

#endif  // BAKE_TALENTBAKE_TALENT_H_
