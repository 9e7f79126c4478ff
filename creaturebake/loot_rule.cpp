/*
 * Declares a loot rule's four value chunks, each read under the rule's own column group, so one
 * layout serves common and rare loot.
 */
#include "creaturebake/loot_rule.h"

namespace creaturebake {

void LootRule::Describe(buildlib::FieldVisitor& v) {
  using namespace buildlib;  // the cell kinds
  Declare(v, 0, "Probability", probability, RealCell({group, "Probability"}, -1.0f));
  Declare(v, 1, "Mask", mask, IntCell({group, "Mask"}, 0));
  Declare(v, 2, "Min", min, RealCell({group, "Min"}, -1.0f));
  Declare(v, 3, "Max", max, RealCell({group, "Max"}, -1.0f));
}

}  // namespace creaturebake
