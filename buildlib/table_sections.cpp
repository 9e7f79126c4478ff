#include "buildlib/table_sections.h"

#include <algorithm>
#include <charconv>

#include "buildlib/table_cells.h"

namespace buildlib {

TableSections::TableSections(const std::vector<std::string>& column_names) : column_names_(column_names) {
  keys_read_as_written_ = std::all_of(column_names.begin(), column_names.end(), [](const std::string& name) {
    return hivecast::KeyReadsAsWritten(name);
  });
  std::vector<std::string_view> keys(column_names.begin(), column_names.end());
  keys.push_back(kSortOrderKey);
  keys_distinct_ = hivecast::KeysAreDistinct(keys);
}

template <typename Put>
void TableSections::ForEachCellValue(std::span<const std::string_view> cells, Put put) const {
  const size_t count = std::min(column_names_.size(), cells.size());
  for (size_t i = 0; i < count; ++i) {
    // A percent cell gives its number; an empty cell, no value.
    std::string_view value;
    if (CellValue(cells[i], &value)) put(std::string_view(column_names_[i]), value);
  }
}

void TableSections::Add(std::string_view line, std::span<const std::string_view> cells) {
  rows_.push_back(Row{line, cells[0]});
  text_size_ += cells[0].size();
  ForEachCellValue(cells, [this](std::string_view key, std::string_view value) {
    text_size_ += key.size() + value.size();
  });
}

void TableSections::Values(size_t section, std::vector<hivecast::KeyValue>* values) {
  SplitCells(rows_[section].line, &cells_);
  values->clear();
  ForEachCellValue(cells_, [values](std::string_view key, std::string_view value) {
    values->push_back(hivecast::KeyValue{key, value});
  });
  const std::to_chars_result end = std::to_chars(sort_order_, sort_order_ + sizeof sort_order_, section);
  const std::string_view number(sort_order_, static_cast<size_t>(end.ptr - sort_order_));
  values->push_back(hivecast::KeyValue{std::string_view(kSortOrderKey), number});
}

}  // namespace buildlib
