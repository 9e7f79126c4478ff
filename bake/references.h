// The references across tables that `bake check` resolves: every cell that
// names a record of another table (a unit's race, an NPC's perks, an item's
// material, a spell's modifier codes, ...) must name one that exists. The
// rules are data (references.cpp) and the README lists them.
#ifndef BAKE_BAKE_REFERENCES_H_
#define BAKE_BAKE_REFERENCES_H_

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

// One located line of the check: "<folder>/<table>:<line>: error: ...".
struct ReferenceFinding {
  enum class Kind { kError, kWarning };
  Kind kind = Kind::kError;
  std::string text;  // the whole line, without its line feed
};

// Where the table `table` of the builder folder `folder` can be read, or an
// empty text when that folder is not in the data (then its tables are
// neither checked nor needed).
using TablePath = std::function<std::string(std::string_view folder, std::string_view table)>;

// Checks every reference whose table is there; the findings in table order,
// then line order.
std::vector<ReferenceFinding> CheckReferences(const TablePath& path_of);

// One line per reference checked, for --help and the README:
// "creaturebake/MonstersPrototypes.txt "Base Race" -> races (creaturebake/RaceModels.txt)".
std::vector<std::string> DescribeReferences();

}  // namespace bake

#endif  // BAKE_BAKE_REFERENCES_H_
