// The name of every column of a header, one by one, the columns it only
// counts (TableHeader::more_columns) included: what a test of a small header
// compares.
#ifndef BAKE_TESTS_SUPPORT_HEADER_NAMES_H_
#define BAKE_TESTS_SUPPORT_HEADER_NAMES_H_

#include <string>
#include <vector>

#include "buildlib/table_header.h"

namespace testsupport {

inline std::vector<std::string> EveryColumnName(const buildlib::TableHeader& header) {
  std::vector<std::string> names;
  for (size_t i = 0; i < header.column_count(); ++i) names.push_back(header.ColumnName(i));
  return names;
}

}  // namespace testsupport

#endif  // BAKE_TESTS_SUPPORT_HEADER_NAMES_H_
