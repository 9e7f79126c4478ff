// The builders `bake` runs, taken from the toolkit's one list of builders:
// each one's data folder is named after its program.
#include "bake/builder_set.h"

#include <vector>

#include "builders/builder_list.h"

namespace bake {

namespace {

struct BuilderSet {
  std::vector<std::vector<std::string_view>> tables;  // by builder, in the list's order
  std::vector<BuilderInfo> builders;
};

BuilderSet MakeBuilderSet() {
  BuilderSet set;
  const std::span<const buildlib::BuilderKind> kinds = builders::Builders();
  set.tables.reserve(kinds.size());
  for (const buildlib::BuilderKind& kind : kinds) {
    set.tables.emplace_back(kind.tables.begin(), kind.tables.end());
  }
  for (size_t i = 0; i < kinds.size(); ++i) {
    const buildlib::BuilderKind& kind = kinds[i];
    // The table builders leave a missing table's list empty; the direct-table
    // builders need every table for the lines they group.
    const std::string_view without_table = kind.family == buildlib::BuilderFamily::kTable
                                               ? "the builder reads it as empty"
                                               : "the builder writes no database without it";
    set.builders.push_back(
        BuilderInfo{kind.program, kind.program, set.tables[i], kind.file_name, without_table});
  }
  return set;
}

}  // namespace

std::span<const BuilderInfo> Builders() {
  // Made once from the constant list; never changed after.
  static const BuilderSet set = MakeBuilderSet();
  return set.builders;
}

}  // namespace bake
