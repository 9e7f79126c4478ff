// TableHeader: the names of a table's columns, read from its first line or
// from its first two.
//
// A one-row header names every column by its cell. A two-row header holds
// column groups in its first line and their columns in the second: a column
// of a group spanning several columns is named "<group> <sub-name>", a group
// of one column by the group alone. Columns before the first group (a first
// cell that is empty or starts with neither a letter nor a digit) are named
// by their second-line cell alone; a second line too short for the spans
// leaves the missing sub-names empty. Names are trimmed cells.
#ifndef BAKE_BUILDLIB_TABLE_HEADER_H_
#define BAKE_BUILDLIB_TABLE_HEADER_H_

#include <cstdint>
#include <string>
#include <vector>

#include "buildlib/table_file.h"

namespace buildlib {

enum class HeaderKind { kOneRow, kTwoRow };

struct TableHeader {
  struct ColumnGroup {
    std::string name;
    std::vector<std::string> sub_names;
    int32_t span = 1;
  };

  std::vector<ColumnGroup> column_groups;
  std::vector<std::string> column_names;
  // The file's line of the header's last row.
  int line = 0;
};

// Reads the header of `kind` from the next lines of `file` into `header`.
// Always returns 1: any text has a header, perhaps of one empty name.
int ReadHeader(TableFile& file, HeaderKind kind, TableHeader* header);

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_TABLE_HEADER_H_
