// Row: one row of a converted table, as a record reads it.
//
// A column is named by its group (the first header row of a two-row header;
// empty for one-row tables) and its name inside the group, kept apart; the
// registry key is "<group> <name>", or the name alone. A Cell<T> is one
// column read as T with a default: the typed getters of CFileRegistry decide
// what a cell's text reads as, and a missing or unusable cell gives the
// default. Cells never fail; a conversion of a cell's value that does
// reports through the run the row belongs to (run()).
#ifndef BAKE_BUILDLIB_TABLE_ROW_H_
#define BAKE_BUILDLIB_TABLE_ROW_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "buildlib/file_registry.h"

namespace buildlib {

struct Column {
  constexpr Column() = default;
  constexpr Column(const char* column_name)  // NOLINT: one-row tables
      : name(column_name), zero_terminated_name(column_name) {}
  constexpr Column(std::string_view column_group, std::string_view column_name)
      : group(column_group), name(column_name) {}

  // The registry key: "<group> <name>", or whichever of the two is not empty.
  std::string Key() const;

  std::string_view group;
  std::string_view name;
  // `name` as the zero-terminated text it was made from, when it was: then a
  // column without a group is looked up without copying its key.
  const char* zero_terminated_name = nullptr;
};

// The getter a column is read with.
enum class CellType : uint8_t { kInt, kByte, kReal, kText, kIntList, kRealList, kTextList };

const char* CellTypeName(CellType type);

class TableWarnings;
class KeyText;
class RunContext;

class Row {
 public:
  // `warnings`, when given, hears of the columns read and the cells that do
  // not read as their type; `line` is the row's line in its file.
  Row(RunContext& run, const CFileRegistry& registry, const CFileRegistry::Section& section,
      TableWarnings* warnings = nullptr, int line = 0, std::string_view table = {})
      : run_(run),
        registry_(registry),
        section_(section),
        warnings_(warnings),
        line_(line),
        table_(table) {}

  // The row's name: its first cell.
  std::string_view name() const { return section_.name(); }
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
  // are only counted), and then the text shown.
  bool CountWarning(const Column& column) const;
  void ShowWarning(const Column& column, const std::string& text) const;

  int32_t Int(const Column& column, int32_t def) const;
  uint8_t Byte(const Column& column, uint8_t def) const;
  float Real(const Column& column, float def) const;
  std::string Text(const Column& column, const std::string& def) const;
  // Lists: empty when the cell is missing or unusable.
  std::vector<int32_t> IntList(const Column& column) const;
  std::vector<float> RealList(const Column& column) const;
  std::vector<std::string> TextList(const Column& column) const;
  // True when the row has a cell in this column (of any type).
  bool Has(const Column& column) const;

  const CFileRegistry& registry() const { return registry_; }
  const CFileRegistry::Section& section() const { return section_; }

 private:
  // Tells the warnings that `key` was read, and checks the cell when the
  // getter fell back to the default (only then can it be unusable).
  template <class DefaultText>
  void Note(const KeyText& key, CellType type, DefaultText default_text, bool fell_back) const;

  RunContext& run_;
  const CFileRegistry& registry_;
  const CFileRegistry::Section& section_;
  TableWarnings* warnings_;
  int line_;
  std::string_view table_;
};

// A column with the type it is read as and its default, seen without T.
struct CellInfo {
  Column column;
  CellType type = CellType::kText;
  int32_t int_default = 0;
  float real_default = 0.0f;
  const char* text_default = "";
};

template <class T>
struct Cell : CellInfo {
  T Read(const Row& row) const;
};

template <>
inline int32_t Cell<int32_t>::Read(const Row& row) const { return row.Int(column, int_default); }
template <>
inline uint8_t Cell<uint8_t>::Read(const Row& row) const {
  return row.Byte(column, static_cast<uint8_t>(int_default));
}
template <>
inline float Cell<float>::Read(const Row& row) const { return row.Real(column, real_default); }
template <>
inline std::string Cell<std::string>::Read(const Row& row) const {
  return row.Text(column, text_default);
}
template <>
inline std::vector<int32_t> Cell<std::vector<int32_t>>::Read(const Row& row) const {
  return row.IntList(column);
}
template <>
inline std::vector<float> Cell<std::vector<float>>::Read(const Row& row) const {
  return row.RealList(column);
}
template <>
inline std::vector<std::string> Cell<std::vector<std::string>>::Read(const Row& row) const {
  return row.TextList(column);
}

inline Cell<int32_t> IntCell(Column column, int32_t def) {
  Cell<int32_t> cell;
  cell.column = column;
  cell.type = CellType::kInt;
  cell.int_default = def;
  return cell;
}
inline Cell<uint8_t> ByteCell(Column column, uint8_t def) {
  Cell<uint8_t> cell;
  cell.column = column;
  cell.type = CellType::kByte;
  cell.int_default = def;
  return cell;
}
inline Cell<float> RealCell(Column column, float def) {
  Cell<float> cell;
  cell.column = column;
  cell.type = CellType::kReal;
  cell.real_default = def;
  return cell;
}
inline Cell<std::string> TextCell(Column column, const char* def) {
  Cell<std::string> cell;
  cell.column = column;
  cell.type = CellType::kText;
  cell.text_default = def;
  return cell;
}
inline Cell<std::vector<int32_t>> IntListCell(Column column) {
  Cell<std::vector<int32_t>> cell;
  cell.column = column;
  cell.type = CellType::kIntList;
  return cell;
}
inline Cell<std::vector<float>> RealListCell(Column column) {
  Cell<std::vector<float>> cell;
  cell.column = column;
  cell.type = CellType::kRealList;
  return cell;
}
inline Cell<std::vector<std::string>> TextListCell(Column column) {
  Cell<std::vector<std::string>> cell;
  cell.column = column;
  cell.type = CellType::kTextList;
  return cell;
}

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_TABLE_ROW_H_
