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
//
// A spreadsheet writes the header of a wider sheet with a TAB for every
// column past the last one it names, so a header line may hold far more
// columns than names. Only the columns up to the last one that either header
// line writes are kept one by one (column_names, and column_groups, which
// describe just those); the columns after them all share one name and are
// only counted (more_columns, more_columns_name). A header's columns so take
// memory in proportion to what is written in it, however many TABs follow.
#ifndef BAKE_BUILDLIB_TABLE_HEADER_H_
#define BAKE_BUILDLIB_TABLE_HEADER_H_

#include <cstddef>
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
  // The names of the first columns, always at least one.
  std::vector<std::string> column_names;
  // The columns after those of column_names and their common name: empty
  // in a one-row header, the last group's name and a blank when they end a
  // group of a two-row header.
  size_t more_columns = 0;
  std::string more_columns_name;

  size_t column_count() const { return column_names.size() + more_columns; }
  const std::string& ColumnName(size_t column) const {
    return column < column_names.size() ? column_names[column] : more_columns_name;
  }
  // The file's line of the header's last row.
  int line = 0;
};

// Reads the header of `kind` from the next lines of `file` into `header`.
// Always returns 1: any text has a header, perhaps of one empty name.
int ReadHeader(TableFile& file, HeaderKind kind, TableHeader* header);

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_TABLE_HEADER_H_
