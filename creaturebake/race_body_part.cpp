/*
 * Declares the four chunk fields of one body part, reading every cell under the part's own column
 * group.
 */
#include "creaturebake/race_body_part.h"

#include "creaturebake/cell_conversions.h"

namespace creaturebake {

void RaceBodyPart::Describe(buildlib::FieldVisitor& v) {
  using namespace buildlib;  // the cell kinds
  // The hit location type's name is lowered here, so letter case in the table does not matter.
  Declare(v, 0, "Type", kind, TextCell({group, "Type"}, "none"), ToLowerAscii);
  Declare(v, 1, "Slot", slot);  // never filled
  Declare(v, 2, "Weight", weight, RealCell({group, "Weight"}, -1.0f));
  Declare(v, 3, "Vitality", vitality, RealCell({group, "Vitality"}, -1.0f), FromPercent);
}

}  // namespace creaturebake
