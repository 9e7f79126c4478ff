#include "buildlib/registry_rows.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>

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
  std::vector<std::pair<int32_t, CFileRegistry::Section>> numbered;
  for (const CFileRegistry::Section& section : registry.Sections()) {
    numbered.emplace_back(registry.GetInt(section, "SortOrderID", -1), section);
  }
  // Stable, so that equal numbers keep slot order and every run gives the same file.
  std::stable_sort(numbered.begin(), numbered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  sections->clear();
  if (lines != nullptr) lines->clear();
  for (auto& entry : numbered) {
    sections->push_back(entry.second);
    if (lines != nullptr) {
      const bool known = entry.first >= 0 && static_cast<size_t>(entry.first) < lines_.size();
      lines->push_back(known ? lines_[entry.first] : 0);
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
                       std::to_string(seen->second) + "; its cells replace that row's");
  }
}

}  // namespace buildlib
