/*
 * Turns the table's rows into the converter's sections. The constructor works out once whether the
 * keys read as written and are distinct. Add stores each row's line and, when they fit in 16 bits,
 * where each cell lies in it, or marks the row to be cut again. Cells and Values rebuild a row
 * from that on demand. Values reuses the members cells_ and sort_order_, so what it hands out
 * stays valid only until its next call.
 */
#include "buildlib/table_sections.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "buildlib/table_cells.h"

namespace buildlib {

TableSections::TableSections(const std::vector<std::string>& column_names, size_t more_columns,
                             std::string more_name)
    : column_names_(column_names), more_columns_(more_columns), more_name_(std::move(more_name)) {
  // The columns after column_names share one name: it is a key once for one
  // of them, twice for more.
  std::vector<std::string_view> keys(column_names.begin(), column_names.end());
  // Two copies already put a repeated name in the list, however many more columns there are.
  keys.insert(keys.end(), std::min<size_t>(more_columns, 2), more_name_);
  keys_read_as_written_ = std::all_of(keys.begin(), keys.end(), [](std::string_view name) {
    return hivecast::KeyReadsAsWritten(name);
  });
  // SortOrderID is added after the read-as-written check, so it only counts toward distinctness.
  keys.push_back(kSortOrderKey);
  keys_distinct_ = hivecast::KeysAreDistinct(keys);
}

template <typename Put>
void TableSections::ForEachCellValue(std::span<const std::string_view> cells, Put put) const {
  // Cells past the header's columns give no value: with 3 names, 2 more columns and 7 cells, only
  // 5 are read.
  const size_t count = std::min(column_names_.size() + more_columns_, cells.size());
  for (size_t i = 0; i < count; ++i) {
    // A percent cell gives its number; an empty cell, no value.
    std::string_view value;
    if (CellValue(cells[i], &value)) put(std::string_view(i < column_names_.size() ? column_names_[i] : more_name_), value);
  }
}

void TableSections::Add(std::string_view line, std::span<const std::string_view> cells) {
  // The row starts out marked to be cut again, so each early return below leaves it that way.
  Row& row = rows_.emplace_back(Row{line, cells[0], kCutAgain, 0});
  // Offsets are uint16_t, and a row's first index must stay below kCutAgain.
  if (line.size() > kLongestPlacedLine || cell_places_.size() + cells.size() >= UINT32_MAX) {
    return AddValues(cells);
  }
  const size_t first = cell_places_.size();
  const uintptr_t from = reinterpret_cast<uintptr_t>(line.data());
  for (const std::string_view cell : cells) {
    const uintptr_t at = reinterpret_cast<uintptr_t>(cell.data());
    // Cells not cut from this line are cut again when asked for.
    if (cell.size() > line.size() || at < from || at - from > line.size() - cell.size()) {
      // Drops the offsets already pushed for this row, so cell_places_ holds placed rows only.
      cell_places_.resize(first);
      return AddValues(cells);
    }
    cell_places_.push_back(CellPlace{static_cast<uint16_t>(at - from), static_cast<uint16_t>(cell.size())});
  }
  row.first_cell = static_cast<uint32_t>(first);
  row.cell_count = static_cast<uint32_t>(cells.size());
  AddValues(cells);
}

void TableSections::AddValues(std::span<const std::string_view> cells) {
  text_size_ += cells[0].size();
  ForEachCellValue(cells, [this](std::string_view key, std::string_view value) {
    text_size_ += key.size() + value.size();
  });
}

void TableSections::Cells(size_t section, std::vector<std::string_view>* cells) const {
  const Row& row = rows_[section];
  if (row.first_cell == kCutAgain) {
    SplitRowCells(row.line, cells, column_names_.size() + more_columns_);
    return;
  }
  cells->resize(row.cell_count);
  const CellPlace* place = cell_places_.data() + row.first_cell;
  for (std::string_view& cell : *cells) {
    cell = std::string_view(row.line.data() + place->start, place->size);
    ++place;
  }
}

void TableSections::Values(size_t section, std::vector<hivecast::KeyValue>* values) {
  Cells(section, &cells_);
  values->clear();
  ForEachCellValue(cells_, [values](std::string_view key, std::string_view value) {
    values->push_back(hivecast::KeyValue{key, value});
  });
  // Section 12 gives "12"; its text lives in sort_order_.
  const std::to_chars_result end = std::to_chars(sort_order_, sort_order_ + sizeof sort_order_, section);
  const std::string_view number(sort_order_, static_cast<size_t>(end.ptr - sort_order_));
  values->push_back(hivecast::KeyValue{std::string_view(kSortOrderKey), number});
}

}  // namespace buildlib
