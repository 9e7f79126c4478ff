// Row: one row of a converted table, as a record reads it: the cell source
// read by column name (buildlib/cell_source.h).
//
// A column is named by its group (the first header row of a two-row header;
// empty for one-row tables) and its name inside the group, kept apart; the
// registry key is "<group> <name>", or the name alone. A row is read either
// from the converted registry, whose typed getters (CFileRegistry) decide what
// a value reads as, or, when the registry was placed without its bytes
// (Converter::PlaceSections), from the table's own cells: each is then the
// very text the registry would hold (TableSections says which cells give a
// value, and the key's last such column wins, as in the converter), read by
// the same rules (buildlib/number_text.h). A missing or unusable cell gives
// the default. Cells never fail; a conversion of a cell's value that does
// reports through the run the row belongs to (run()).
#ifndef BAKE_BUILDLIB_TABLE_ROW_H_
#define BAKE_BUILDLIB_TABLE_ROW_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "buildlib/cell_source.h"
#include "buildlib/file_registry.h"

namespace buildlib {

class TableWarnings;
class ColumnKeys;
class RowKey;
class RunContext;

class Row final : public CellSource {
 public:
  // `warnings`, when given, hears of the columns read and the cells that do
  // not read as their type; `line` is the row's line in its file. `keys`,
  // when given, are the table's column keys shared by all its rows (and
  // with the same `warnings`): then no row puts a key together again.
  Row(RunContext& run, const CFileRegistry& registry, const CFileRegistry::Section& section,
      TableWarnings* warnings = nullptr, int line = 0, std::string_view table = {},
      ColumnKeys* keys = nullptr)
      : run_(run),
        registry_(&registry),
        section_(&section),
        warnings_(warnings),
        line_(line),
        table_(table),
        keys_(keys) {}
  // A row read from its cells in the table; `place` is the text of its
  // place among the table's rows (its SortOrderID).
  Row(RunContext& run, std::span<const std::string_view> cells, std::string_view place,
      TableWarnings* warnings, int line, std::string_view table, ColumnKeys& keys)
      : run_(run),
        cells_(cells),
        place_(place),
        warnings_(warnings),
        line_(line),
        table_(table),
        keys_(&keys) {}

  // The row's name: its first cell.
  std::string_view name() const { return section_ != nullptr ? section_->name() : cells_[0]; }
  // The file name of the row's table, for messages (empty when not known).
  std::string_view table() const { return table_; }
  // The row's line in its table file (0 when not known).
  int line() const { return line_; }
  // The run the row is read in: where a conversion reports a value it
  // cannot store.
  RunContext& run() const { return run_; }
  // A located warning about this row, e.g. for a word no vocabulary knows.
  void Warn(const Column& column, const std::string& text) const;
  // The same in two steps, for a text that costs something to make: true
  // while warnings about the column are still shown (past the first few they
  // are only counted), and then the text shown. A cell counted is one that
  // does not read as its column (for the shifted-cells check).
  // `word` is the cell text not taken and `suggestion` the word likely
  // meant, when there are (for the warning's finding, buildlib/finding.h).
  bool CountWarning(const Column& column) const;
  void ShowWarning(const Column& column, const std::string& text, std::string_view word = {},
                   std::string_view suggestion = {}) const;
  // The located line beside an error the run has just shown about a cell of
  // this row (RunContext::ReportErrorToLocate); shown even when that error
  // stopped the run.
  void ShowError(const Column& column, const std::string& text, std::string_view word = {},
                 std::string_view suggestion = {}) const;

  int32_t Int(const Column& column, int32_t def) const override;
  uint8_t Byte(const Column& column, uint8_t def) const override;
  float Real(const Column& column, float def) const override;
  std::string Text(const Column& column, const std::string& def) const;
  void ReadText(const Column& column, const char* def, std::string* text) const override;
  // Lists: empty when the cell is missing or unusable.
  std::vector<int32_t> IntList(const Column& column) const override;
  std::vector<float> RealList(const Column& column) const override;
  std::vector<std::string> TextList(const Column& column) const override;
  // True when the row has a cell in this column (of any type).
  bool Has(const Column& column) const;
  // The cell's text as stored; false when the row has none, or not as a text.
  bool RawText(const Column& column, std::string_view* text) const;

  const Row* row() const override { return this; }

 private:
  // The text of the cell `key` names; false when there is none as a text.
  bool FindText(RowKey& key, std::string_view* text) const;

  // Tells the warnings that `key` was read, and checks the cell when the
  // getter fell back to the default (only then can it be unusable).
  template <class DefaultText>
  void Note(RowKey& key, CellType type, DefaultText default_text, bool fell_back) const;

  RunContext& run_;
  // Read from a registry, or else from the cells.
  const CFileRegistry* registry_ = nullptr;
  const CFileRegistry::Section* section_ = nullptr;
  std::span<const std::string_view> cells_;
  std::string_view place_;
  TableWarnings* warnings_;
  int line_;
  std::string_view table_;
  ColumnKeys* keys_;
};

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_TABLE_ROW_H_
