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
    set.builders.push_back(BuilderInfo{kind.program, kind.program, set.tables[i], kind.file_name});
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
