#include "creaturebake/hit_location_type.h"

namespace creaturebake {

int32_t HitLocationKindFromName(std::string* name) {
  return buildlib::LowerAndLookUp(kHitLocationKinds, name, kOtherHitLocation);
}

void HitLocationType::Describe(buildlib::FieldVisitor& v) {
  // Filled by the hit location table's own group reader, not from a row.
  using buildlib::Declare;
  Declare(v, 0, "Name", name);
  Declare(v, 1, "Fractions", fractions);
  Declare(v, 2, "Values", values);
  Declare(v, 3, "Marks", marks);
  Declare(v, 4, "Kind", kind);
}

}  // namespace creaturebake
