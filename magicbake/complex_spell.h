// ComplexSpell: a recipe of the complex-spell tables ("S_Spells.txt",
// "S_Armors.txt", "S_Weapons.txt"), as one element chunk of lists 3, 4 and 5
// in spells.sdb.
//
// Element chunk layout (value chunk ids; there is no chunk 0):
//   1 prototype (text)   2 required (list of texts)   3 optional (list of texts)
//   4 power (text, as written)   5 shops (uint32 mask)
// The names are stored as written; nothing is looked up. These tables are
// read straight from their text (StreamTable), not through the converter.
#ifndef BAKE_MAGICBAKE_COMPLEX_SPELL_H_
#define BAKE_MAGICBAKE_COMPLEX_SPELL_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "buildlib/record_fields.h"
#include "buildlib/run_context.h"
#include "buildlib/shop_mask.h"
#include "magicbake/stream_table.h"

namespace magicbake {

// Where a complex-spell table keeps the columns a recipe reads, found once
// per table.
struct ComplexColumns {
  explicit ComplexColumns(const StreamTable& table);
  size_t prototype;
  size_t required;
  size_t optional;
  size_t power;
  std::array<size_t, buildlib::kShopCount> shops;
};

struct ComplexSpell {
  std::string prototype;
  std::vector<std::string> required;
  std::vector<std::string> optional;
  std::string power;
  uint32_t shops = 0;

  void Describe(buildlib::FieldVisitor& v);
  // Fills every field from the table's current row; a missing or empty cell
  // gives an empty text, an empty list or no shop.
  void Read(const StreamTable& table, const ComplexColumns& columns);
};

// Reads one complex-spell table into `list`: prints "building complex spells
// list", one "." per record and a line break. 1 after reading; 0, with
// nothing on standard output and `list` untouched, when the file cannot be
// opened: a missing table is warned of, one that is there but could not be
// read or is not text counts as a failed table of `run`.
int BuildComplexSpells(buildlib::RunContext& run, const char* title, const std::string& file_name,
                       std::vector<ComplexSpell>* list);
// Reads one complex-spell table into `list` ahead of its turn, saying
// nothing: the number of records, or buildlib::kNotReadAhead, with `list`
// untouched, when the file cannot be opened (BuildComplexSpells then says why).
ptrdiff_t ReadComplexSpellsAhead(const std::string& file_name, std::vector<ComplexSpell>* list);

}  // namespace magicbake

#endif  // BAKE_MAGICBAKE_COMPLEX_SPELL_H_
