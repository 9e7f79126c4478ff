// TableSections: a table's rows as the sections the converter reads
// (hivecast/section_source.h), given from the loaded table without writing
// their INI text.
//
// A row is the section named by its first cell, with one value for every
// cell under a header column that is not empty, named by the column, and
// last "SortOrderID", its place among the rows, since the registry does not
// keep the rows' order. Percent cells ("50%") give their number. The rows are
// kept as their lines, views into the table's text, with where each of their
// cells lies in the line, so that the converter asking for a row's values and
// the builder reading its cells never cut the line again: nothing of a row is
// copied.
#ifndef BAKE_BUILDLIB_TABLE_SECTIONS_H_
#define BAKE_BUILDLIB_TABLE_SECTIONS_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "buildlib/table_header.h"
#include "hivecast/section_source.h"

namespace buildlib {

// The key the converter's sections end with: the row's place among the rows.
inline constexpr char kSortOrderKey[] = "SortOrderID";

class TableSections final : public hivecast::SectionSource {
 public:
  // The rows' keys are the columns of `header`, which must outlive the sections.
  explicit TableSections(const TableHeader& header)
      : TableSections(header.column_names, header.more_columns, header.more_columns_name) {}
  // The keys `column_names` (which must outlive the sections), then
  // `more_columns` columns all named `more_name` (see TableHeader).
  explicit TableSections(const std::vector<std::string>& column_names, size_t more_columns = 0,
                         std::string more_name = {});

  // Adds the row of `line`, cut into `cells` by SplitRowCells (kept up to
  // the header's last column); the line must stay valid as long as the
  // sections.
  void Add(std::string_view line, std::span<const std::string_view> cells);
  // Bytes of names and cells in the rows' INI text, what grows with long
  // column names.
  uint64_t text_size() const { return text_size_; }

  // Every row repeats the column names, so a table of very long names could
  // make its INI text unreasonably large: it is bounded by a multiple of the
  // table's size, enough for any table with names of reasonable length.
  static uint64_t MaxSizeFor(size_t table_size) { return kMaxGrowth * uint64_t{table_size} + kAllowance; }

  // The value a cell gives its column (which the converter then reads as
  // hivecast::ValueAsRead says): false for a cell that gives none (empty, or
  // percent signs only).
  static bool CellValue(std::string_view cell, std::string_view* value) {
    while (!cell.empty() && cell.back() == '%') cell.remove_suffix(1);
    if (cell.empty()) return false;
    *value = cell;
    return true;
  }
  // The line of row `section`.
  std::string_view line(size_t section) const { return rows_[section].line; }
  // The cells of row `section`, as SplitRowCells cut them when it was added.
  void Cells(size_t section, std::vector<std::string_view>* cells) const;

  size_t size() const override { return rows_.size(); }
  std::string_view Name(size_t section) const override { return rows_[section].name; }
  void Values(size_t section, std::vector<hivecast::KeyValue>* values) override;
  bool KeysReadAsWritten() const override { return keys_read_as_written_; }
  bool KeysAreDistinct() const override { return keys_distinct_; }

 private:
  static constexpr uint64_t kMaxGrowth = 64;
  static constexpr uint64_t kAllowance = uint64_t{16} << 20;

  // Counts the INI text of a row's cells.
  void AddValues(std::span<const std::string_view> cells);
  // Hands put(column name, value) each cell of `cells` that gives a value.
  template <typename Put>
  void ForEachCellValue(std::span<const std::string_view> cells, Put put) const;

  // Where a cell lies in its row's line. Four bytes a cell: a row whose line
  // is too long for them is cut again instead.
  struct CellPlace {
    uint16_t start;
    uint16_t size;
  };
  static constexpr size_t kLongestPlacedLine = UINT16_MAX;
  static constexpr uint32_t kCutAgain = UINT32_MAX;
  struct Row {
    std::string_view line;
    std::string_view name;
    uint32_t first_cell;  // in cell_places_, or kCutAgain
    uint32_t cell_count;
  };

  const std::vector<std::string>& column_names_;
  size_t more_columns_ = 0;
  std::string more_name_;
  bool keys_read_as_written_ = true;
  bool keys_distinct_ = false;  // no two columns, nor a column and SortOrderID, share a name
  std::vector<Row> rows_;
  std::vector<CellPlace> cell_places_;  // of every row, one after the other
  uint64_t text_size_ = 0;
  std::vector<std::string_view> cells_;  // of the row asked for last
  char sort_order_[16] = {};            // the text of its SortOrderID
};

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_TABLE_SECTIONS_H_
