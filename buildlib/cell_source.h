// Cells: what a record's declaration reads from a table, and where it reads
// it from.
//
// A declaration names its column (Column), the type the cell is read as
// (CellType) and the default a missing or unusable cell gives (Cell<T>,
// made by IntCell, RealCell, TextCell and the others). One filler reads every
// declared record of every table through a CellSource, so that a declaration
// means the same wherever it stands; the families differ only in their
// source:
//   by name      a converted table's row (buildlib/table_row.h, Row): the
//                column's name finds the cell, lists are trimmed and their
//                empty pieces dropped
//   by position  a direct table's line (PositionCells): the declarations
//                read the line's cells in declaration order, the first cell
//                0; the column's name only labels the cell, and lists keep
//                their pieces as written
// Either way the cell is read as its declared type, a missing or empty cell
// gives the declared default, and a list has no default (it is empty).
#ifndef BAKE_BUILDLIB_CELL_SOURCE_H_
#define BAKE_BUILDLIB_CELL_SOURCE_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

class Row;

// Where a declared record's cells are read from. Cells never fail: a cell
// that is missing or does not read as its type gives the default.
class CellSource {
 public:
  virtual int32_t Int(const Column& column, int32_t def) const = 0;
  virtual uint8_t Byte(const Column& column, uint8_t def) const = 0;
  virtual float Real(const Column& column, float def) const = 0;
  // Sets *text to the cell's text, or to `def`. Assigning keeps the storage
  // of a text that is filled again from record to record.
  virtual void ReadText(const Column& column, const char* def, std::string* text) const = 0;
  // Lists: empty when the cell is missing or unusable.
  virtual std::vector<int32_t> IntList(const Column& column) const = 0;
  virtual std::vector<float> RealList(const Column& column) const = 0;
  virtual std::vector<std::string> TextList(const Column& column) const = 0;
  // Sets *list to TextList(column); a source may fill it in place, keeping
  // the storage of a list filled again from record to record.
  virtual void ReadTextList(const Column& column, std::vector<std::string>* list) const {
    *list = TextList(column);
  }
  // The row behind a source read by name, for the declarations whose logic
  // reads several columns or names the row in a message; null for a source
  // read by position, which such declarations cannot be read from.
  virtual const Row* row() const = 0;

 protected:
  ~CellSource() = default;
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
  T Read(const CellSource& cells) const;
};

template <>
inline int32_t Cell<int32_t>::Read(const CellSource& cells) const { return cells.Int(column, int_default); }
template <>
inline uint8_t Cell<uint8_t>::Read(const CellSource& cells) const {
  return cells.Byte(column, static_cast<uint8_t>(int_default));
}
template <>
inline float Cell<float>::Read(const CellSource& cells) const { return cells.Real(column, real_default); }
template <>
inline std::string Cell<std::string>::Read(const CellSource& cells) const {
  std::string text;
  cells.ReadText(column, text_default, &text);
  return text;
}
template <>
inline std::vector<int32_t> Cell<std::vector<int32_t>>::Read(const CellSource& cells) const {
  return cells.IntList(column);
}
template <>
inline std::vector<float> Cell<std::vector<float>>::Read(const CellSource& cells) const {
  return cells.RealList(column);
}
template <>
inline std::vector<std::string> Cell<std::vector<std::string>>::Read(const CellSource& cells) const {
  return cells.TextList(column);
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


// The comma-separated pieces of a list cell, kept as written: not trimmed,
// empty ones included (a trailing comma gives an empty last piece). An empty
// cell gives no pieces, and a cell that begins with a comma is a single piece.
// Each piece is handed to `put` in turn, a view into `cell`.
template <class Put>
void ForEachPiece(std::string_view cell, Put put) {
  if (cell.empty()) return;
  size_t position = 0;
  while (position < cell.size()) {
    const size_t comma = cell.find(',', position);
    // A leading comma is not a separator: the whole cell is one piece.
    if (comma == std::string_view::npos || comma == 0) break;
    put(cell.substr(position, comma - position));
    position = comma + 1;
  }
  put(cell.substr(position));
}
// The pieces as texts.
std::vector<std::string> SplitPieces(std::string_view cell);
// The same into `*pieces`, whose texts keep their storage.
void SplitPieces(std::string_view cell, std::vector<std::string>* pieces);

// A cell of a line read by position as a number: as C reads it
// (buildlib/c_numbers.h), or `def` when the cell is empty.
int32_t ReadIntCell(std::string_view cell, int32_t def);
float ReadRealCell(std::string_view cell, float def);

// The cells of one line of a table read by position, handed to the
// declarations in their order. Reading a declaration takes the next cell,
// so the source is used for one record, once.
class PositionCells final : public CellSource {
 public:
  explicit PositionCells(std::span<const std::string_view> cells) : cells_(cells) {}

  // Numbers read as C reads them (buildlib/c_numbers.h); texts as written.
  int32_t Int(const Column& column, int32_t def) const override;
  uint8_t Byte(const Column& column, uint8_t def) const override;
  float Real(const Column& column, float def) const override;
  void ReadText(const Column& column, const char* def, std::string* text) const override;
  // A direct table holds no lists of numbers: a record that declared one
  // would shift every later cell.
  std::vector<int32_t> IntList(const Column& column) const override;
  std::vector<float> RealList(const Column& column) const override;
  std::vector<std::string> TextList(const Column& column) const override;
  void ReadTextList(const Column& column, std::vector<std::string>* list) const override;
  const Row* row() const override { return nullptr; }

 private:
  // The next cell; empty past the line's last.
  std::string_view Next() const;

  std::span<const std::string_view> cells_;
  // The cursor moves as the record's declarations read (the getters are
  // const, as a row's are).
  mutable size_t next_ = 0;
};

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_CELL_SOURCE_H_
