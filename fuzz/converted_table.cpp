/*
 * Loads a fuzz input as a table with a one-row header, converts its rows into the context's
 * registry, reopens those bytes and sorts its sections; the empty text means converted or skipped.
 */
#include "fuzz/converted_table.h"

#include <algorithm>

#include "buildlib/linked_converter.h"

namespace fuzz {

std::string ConvertedTable::Convert(const std::string& path, size_t size) {
  // Oversized or unloadable inputs are skipped rather than reported as faults.
  if (size > kMaxSize || !file_.Load(path)) return std::string();
  buildlib::ReadHeader(file_, buildlib::HeaderKind::kOneRow, &header_);
  if (std::any_of(header_.column_names.begin(), header_.column_names.end(),
                  [](const std::string& name) { return name.starts_with('['); })) {
    return std::string();
  }
  buildlib::LinkedConverter converter;
  if (!run_.Convert(context_, file_, header_, converter, &rows_, nullptr)) return "the table did not convert";
  if (!registry_.OpenBytes(context_.registry().view())) return "the converted registry does not open";
  rows_.GetSortedSections(registry_, &sections_, &lines_);
  return std::string();
}

}  // namespace fuzz
