#include "buildlib/registry_rows.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "buildlib/table_sections.h"

namespace buildlib {

namespace {

std::string FoldedName(const std::string& name) {
  std::string folded = name;
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

}  // namespace

void RegistryRows::GetSortedSections(const CFileRegistry& registry,
                                     std::vector<CFileRegistry::Section>* sections,
                                     std::vector<int>* lines) const {
  // Each slot's SortOrderID; a section without one sorts first.
  const size_t count = registry.section_count();
  std::vector<int32_t> places(count);
  std::vector<bool> taken(count, false);
  bool distinct = true;  // every place in [0, count), each taken once
  for (size_t slot = 0; slot < count; ++slot) {
    places[slot] = registry.GetInt(registry.SectionAt(slot), kSortOrderKey, -1);
    const int32_t place = places[slot];
    if (place < 0 || static_cast<size_t>(place) >= count || taken[place]) {
      distinct = false;
    } else {
      taken[place] = true;
    }
  }
  // A table whose rows all kept their place (no two names became one section)
  // numbers its sections 0 to count - 1: each goes straight to its place.
  // Otherwise the slots are sorted by place, stably, so that equal places keep
  // slot order and every run gives the same file.
  std::vector<uint32_t> order(count);
  if (distinct) {
    for (size_t slot = 0; slot < count; ++slot) order[places[slot]] = static_cast<uint32_t>(slot);
  } else {
    for (size_t slot = 0; slot < count; ++slot) order[slot] = static_cast<uint32_t>(slot);
    std::stable_sort(order.begin(), order.end(),
                     [&places](uint32_t a, uint32_t b) { return places[a] < places[b]; });
  }
  sections->clear();
  sections->reserve(count);
  if (lines != nullptr) {
    lines->clear();
    lines->reserve(count);
  }
  for (uint32_t slot : order) {
    sections->push_back(registry.SectionAt(slot));
    if (lines != nullptr) {
      const int32_t place = places[slot];
      const bool known = place >= 0 && static_cast<size_t>(place) < lines_.size();
      lines->push_back(known ? lines_[place] : 0);
    }
  }
}

void RegistryRows::WarnRepeatedNames(size_t sections, TableWarnings* warnings) const {
  // Rows whose names differ only in letter case became one registry section,
  // the later row's cells winning. Only then are the names compared.
  if (warnings == nullptr || sections >= names_.size()) return;
  std::unordered_map<std::string, int> first_line_of_name;
  for (size_t i = 0; i < names_.size(); ++i) {
    auto [seen, fresh] = first_line_of_name.emplace(FoldedName(names_[i]), lines_[i]);
    if (fresh) continue;
    warnings->Warn(lines_[i], 0, "repeated",
                   "row \"" + names_[i] + "\" repeats the name of line " +
                       std::to_string(seen->second) + "; its cells replace that row's",
                   CellDetail(0, names_[i]));
  }
}

}  // namespace buildlib
