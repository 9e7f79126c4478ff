// RaceBodyPart: one of the six body parts of a race that can be hit, as a
// nested chunk of a race's element chunk: which hit location type it is, its
// weight and its vitality. Read from the race table's group "HL: <part>".
//
// Nested chunk layout (value chunk ids):
//   0 kind (text, lower case: a hit location type's name)   1 slot (int32)
//   2 weight (float32)   3 vitality (float32, the table's percentage x 0.01)
// The slot is kept for the format; nothing fills it and it is written as 0.
#ifndef BAKE_CREATUREBAKE_RACE_BODY_PART_H_
#define BAKE_CREATUREBAKE_RACE_BODY_PART_H_

#include <cstdint>
#include <string>

#include "buildlib/record_fields.h"

namespace creaturebake {

struct RaceBodyPart {
  RaceBodyPart() = default;
  explicit RaceBodyPart(const char* part_group) : group(part_group) {}

  // The column group the part is read from, e.g. "HL: Head"; a fixed text.
  const char* group = "";

  std::string kind;
  int32_t slot = 0;
  float weight = 0.0f;
  float vitality = 0.0f;

  void Describe(buildlib::FieldVisitor& v);
};

}  // namespace creaturebake

#endif  // BAKE_CREATUREBAKE_RACE_BODY_PART_H_
