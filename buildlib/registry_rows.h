// RegistryRows: the rows of a converted table in the order of its file.
//
// The registry file the converter writes keeps sections in its own order;
// every row's section carries its place ("SortOrderID"), and this list keeps
// each place's line in the table file and name, so that rows go back into
// file order and warnings point at the rows' lines.
#ifndef BAKE_BUILDLIB_REGISTRY_ROWS_H_
#define BAKE_BUILDLIB_REGISTRY_ROWS_H_

#include <cstddef>
#include <string>
#include <vector>

#include "buildlib/file_registry.h"
#include "buildlib/table_warnings.h"

namespace buildlib {

class RegistryRows {
 public:
  void Clear() {
    lines_.clear();
    names_.clear();
  }
  // The next row written to the converter, at `line` of the table file.
  void Add(int line, std::string_view name) {
    lines_.push_back(line);
    names_.emplace_back(name);
  }
  size_t size() const { return names_.size(); }
  // The line of the row at `place` (its SortOrderID).
  int line(size_t place) const { return lines_[place]; }

  // The sections of an open registry in SortOrderID order (rows in file order).
  // `lines`, when given, receives each section's line in the table file.
  void GetSortedSections(const CFileRegistry& registry,
                         std::vector<CFileRegistry::Section>* sections,
                         std::vector<int>* lines = nullptr) const;
  // Warns of rows whose names repeat, when the registry holds fewer
  // `sections` than rows were converted (the converter merged them).
  void WarnRepeatedNames(size_t sections, TableWarnings* warnings) const;

 private:
  std::vector<int> lines_;          // by SortOrderID: the row's line in the file
  std::vector<std::string> names_;  // by SortOrderID: the row's name
};

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_REGISTRY_ROWS_H_
