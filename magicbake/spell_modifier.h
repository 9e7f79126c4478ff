// SpellModifier: a named, priced change that can be applied to a spell, as
// one element chunk of list 2 in spells.sdb, filled from one row of
// "SpellModifiers.txt".
//
// Element chunk layout (value chunk ids):
//   0 name (text)   1 code (4 bytes)   2 price (float32)   3 type (int32)
//   4 mana (float32)   5 value (float32)   6 complex (int32)
//   7 shop (text)   8 shops (uint32 mask)
// The type says which property of a spell the modifier changes: range 0,
// targets 1, area 2, effect 3, duration 4, mana 5, filter 6, item 7; any
// other word (and a missing cell) 8.
#ifndef BAKE_MAGICBAKE_SPELL_MODIFIER_H_
#define BAKE_MAGICBAKE_SPELL_MODIFIER_H_

#include <cstdint>
#include <string>

#include "buildlib/record_fields.h"
#include "magicbake/modifier_code.h"

namespace magicbake {

struct SpellModifier {
  std::string name;
  ModifierCode code{};
  float price = 0.0f;
  int32_t type = 0;
  float mana = 0.0f;
  float value = 0.0f;
  int32_t complex = 0;
  std::string shop;  // the seller's name, a text column of its own
  uint32_t shops = 0;

  void Describe(buildlib::FieldVisitor& v);
};

}  // namespace magicbake

#endif  // BAKE_MAGICBAKE_SPELL_MODIFIER_H_
