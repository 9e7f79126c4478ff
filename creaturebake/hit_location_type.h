// HitLocationType: a kind of body part that can be hit (skull, torso, arm,
// leg, ...), as one element chunk of list 1 in units.udb. It is read from a
// group of three rows of "HitLocations.txt" (see hit_location_table.h).
//
// Element chunk layout (value chunk ids):
//   0 name (text, lower case)   1 fractions (7 x float32)   2 values (7 x float32)
//   3 marks (int32)   4 kind (int32)
// The seven numbers of a block are in damage kind order (kDamageKinds).
#ifndef BAKE_CREATUREBAKE_HIT_LOCATION_TYPE_H_
#define BAKE_CREATUREBAKE_HIT_LOCATION_TYPE_H_

#include <array>
#include <cstdint>
#include <string>

#include "buildlib/game_vocabulary.h"
#include "buildlib/record_fields.h"

namespace creaturebake {

// Body part kinds the game knows by name; every other name is kOtherHitLocation.
inline constexpr std::array<buildlib::VocabularyEntry, 4> kHitLocationKinds{{
    {"skull", 0}, {"torso", 1}, {"arm", 2}, {"leg", 3},
}};
inline constexpr int32_t kOtherHitLocation = 4;

// Lower-cases *name in place and returns its body part kind.
int32_t HitLocationKindFromName(std::string* name);

struct HitLocationType {
  std::string name;
  std::array<float, buildlib::kDamageKindCount> fractions{};  // second row, x 0.01
  std::array<float, buildlib::kDamageKindCount> values{};     // first row, as written
  // The OR of the indices of the damage kinds the third row marks, so a single
  // mark stores its kind's index (and a piercing mark stores the same 0 as none).
  int32_t marks = 0;
  int32_t kind = 0;

  void Describe(buildlib::FieldVisitor& v);
};

}  // namespace creaturebake

#endif  // BAKE_CREATUREBAKE_HIT_LOCATION_TYPE_H_
