// LootRule: what a unit prototype may leave behind of one loot class (common
// or rare), as a nested chunk of the prototype's element chunk. Read from the
// column group "Common loot" or "Rare loot".
//
// Nested chunk layout (value chunk ids):
//   0 probability (float32)   1 mask (int32)   2 min (float32)   3 max (float32)
#ifndef BAKE_CREATUREBAKE_LOOT_RULE_H_
#define BAKE_CREATUREBAKE_LOOT_RULE_H_

#include <cstdint>

#include "buildlib/record_fields.h"

namespace creaturebake {

struct LootRule {
  LootRule() = default;
  explicit LootRule(const char* rule_group) : group(rule_group) {}

  // The column group the rule is read from, e.g. "Common loot"; a fixed text.
  const char* group = "";

  float probability = 0.0f;
  int32_t mask = 0;
  float min = 0.0f;
  float max = 0.0f;

  void Describe(buildlib::FieldVisitor& v);
};

}  // namespace creaturebake

#endif  // BAKE_CREATUREBAKE_LOOT_RULE_H_
