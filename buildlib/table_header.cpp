#include "buildlib/table_header.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

#include "buildlib/table_cells.h"

namespace buildlib {

namespace {

void ReadOneRow(TableFile& file, TableHeader* header) {
  const std::string line = file.ReadLine();
  std::vector<std::string_view> cells;
  const size_t columns = SplitRowCells(line, &cells).cells;
  header->column_groups.clear();
  header->column_names.clear();
  for (const std::string_view cell : cells) {
    header->column_groups.push_back({std::string(cell), {}, 1});
    header->column_names.emplace_back(cell);
  }
  header->more_columns = columns - cells.size();
  header->more_columns_name.clear();
}

void ReadTwoRows(TableFile& file, TableHeader* header) {
  std::vector<TableHeader::ColumnGroup>& groups = header->column_groups;
  const std::string first_line = file.ReadLine();
  std::vector<std::string_view> groups_line;
  // Every cell of the first line is a column.
  const size_t columns = SplitRowCells(first_line, &groups_line).cells;
  groups.clear();
  // Columns before the first named group: a nameless group whose columns are
  // named by their own sub-names. `spans` are the groups' whole spans; the
  // groups keep only the part of them among the columns named one by one.
  size_t leading = 0;
  std::vector<size_t> spans;
  for (const std::string_view cell : groups_line) {
    bool starts_group = !cell.empty() && std::isalnum(static_cast<unsigned char>(cell[0]));
    if (starts_group) {
      groups.push_back({std::string(cell), {}, 0});
      spans.push_back(1);
    } else if (groups.empty()) {
      ++leading;
    } else {
      ++spans.back();
    }
  }
  // The empty cells after the last written one.
  (groups.empty() ? leading : spans.back()) += columns - groups_line.size();

  const std::string second_line = file.ReadLine();
  std::vector<std::string_view> sub_line;
  // Sub-names past the first line's columns name nothing.
  SplitRowCells(second_line, &sub_line, columns);
  // Column j's sub-name is cell j of the second line.
  auto sub_name = [&](size_t column) {
    return column < sub_line.size() ? sub_line[column] : std::string_view();
  };
  const size_t named = std::min(columns, std::max(groups_line.size(), sub_line.size()));

  std::vector<std::string>& names = header->column_names;
  names.clear();
  for (size_t j = 0; j < leading && j < named; ++j) names.emplace_back(sub_name(j));
  size_t column = leading;
  for (size_t g = 0; g < groups.size(); ++g) {
    TableHeader::ColumnGroup& group = groups[g];
    for (size_t i = 0; i < spans[g] && column < named; ++i, ++column) {
      const std::string_view sub = sub_name(column);
      group.sub_names.emplace_back(sub);
      ++group.span;
      if (spans[g] == 1) {
        names.push_back(group.name);
      } else {
        names.push_back(group.name + " " + std::string(sub));
      }
    }
  }
  // The columns after them have no sub-name: they end the last group (whose
  // span is then more than one) or are all leading ones.
  header->more_columns = columns - named;
  header->more_columns_name = groups.empty() || named == columns ? std::string() : groups.back().name + " ";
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
