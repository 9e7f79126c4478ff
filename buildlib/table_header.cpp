#include "buildlib/table_header.h"

#include <cctype>
#include <utility>

#include "buildlib/table_cells.h"

namespace buildlib {

namespace {

void ReadOneRow(TableFile& file, TableHeader* header) {
  std::vector<std::string> cells;
  SplitCells(file.ReadLine(), &cells);
  header->column_groups.clear();
  for (const std::string& cell : cells) header->column_groups.push_back({cell, {}, 1});
  header->column_names = std::move(cells);
}

void ReadTwoRows(TableFile& file, TableHeader* header) {
  std::vector<TableHeader::ColumnGroup>& groups = header->column_groups;
  std::vector<std::string> groups_line;
  SplitCells(file.ReadLine(), &groups_line);
  groups.clear();
  // Columns before the first named group: a nameless group whose columns are
  // named by their own sub-names.
  size_t leading = 0;
  for (const std::string& cell : groups_line) {
    bool starts_group = !cell.empty() && std::isalnum(static_cast<unsigned char>(cell[0]));
    if (starts_group) {
      groups.push_back({cell, {}, 1});
    } else if (groups.empty()) {
      ++leading;
    } else {
      ++groups.back().span;
    }
  }

  std::vector<std::string> sub_line;
  SplitCells(file.ReadLine(), &sub_line);
  size_t next = 0;
  auto take_sub_name = [&]() {
    return next < sub_line.size() ? sub_line[next++] : std::string();
  };

  std::vector<std::string>& names = header->column_names;
  names.clear();
  for (size_t i = 0; i < leading; ++i) names.push_back(take_sub_name());
  for (TableHeader::ColumnGroup& group : groups) {
    for (int32_t i = 0; i < group.span; ++i) group.sub_names.push_back(take_sub_name());
    if (group.span == 1) {
      names.push_back(group.name);
    } else {
      for (const std::string& sub : group.sub_names) names.push_back(group.name + " " + sub);
    }
  }
}

}  // namespace

int ReadHeader(TableFile& file, HeaderKind kind, TableHeader* header) {
  if (kind == HeaderKind::kOneRow) {
    ReadOneRow(file, header);
  } else {
    ReadTwoRows(file, header);
  }
  header->line = file.line_number();
  return 1;
}

}  // namespace buildlib
