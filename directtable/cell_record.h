// A declared record filled from the cells of one direct-table line.
//
// Direct tables know their columns by position only: the record's fields
// declared with a cell read the line's cells in declaration order, the first
// such field cell 0, the next cell 1 and so on. Each reads its cell as the
// cell's declared type (buildlib/table_row.h) and takes the value as the
// field's type, like a field read from a converted table:
//   text        the cell as written (no trimming, quotes stay)
//   integer     as atoi;  real  as atof (buildlib/c_numbers.h)
//   text list   the cell's comma-separated pieces (SplitPieces)
// An integer cell read into a real field drops the fraction first ("2.7"
// gives 2.0). A missing or empty cell takes the declaration's default, as a
// cell missing from a converted table does (the direct tables declare an
// empty text, 0 and 0.0); a list has no default and is empty. The column name
// of a declaration names the cell for the reader of the record; the position
// alone finds it. Fields declared without a cell are left to the builder.
#ifndef BAKE_DIRECTTABLE_CELL_RECORD_H_
#define BAKE_DIRECTTABLE_CELL_RECORD_H_

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "buildlib/record_fields.h"

namespace directtable {

// The comma-separated pieces of a list cell, kept as written: not trimmed,
// empty ones included (a trailing comma gives an empty last piece). An empty
// cell gives no pieces, and a cell that begins with a comma is a single piece.
std::vector<std::string> SplitPieces(std::string_view cell);

class CellFiller final : public buildlib::FieldVisitor {
 public:
  explicit CellFiller(std::span<const std::string_view> cells) : cells_(cells) {}
  void Value(const buildlib::FieldDecl& decl, buildlib::ScalarKind kind, void* data, uint32_t count,
             bool block) override;
  void Text(const buildlib::FieldDecl& decl, std::string& text) override;
  void TextList(const buildlib::FieldDecl& decl, std::vector<std::string>& list) override;
  void ValueList(const buildlib::FieldDecl& decl, buildlib::ValueListRef&) override;
  void RecordList(const buildlib::FieldDecl&, buildlib::RecordListRef&) override {}

 private:
  // The next cell for a field declared with one; null for the other fields.
  const std::string_view* Next(const buildlib::FieldDecl& decl);

  std::span<const std::string_view> cells_;
  size_t next_ = 0;
};

template <class Record>
void FillFromCells(std::span<const std::string_view> cells, Record& record) {
  CellFiller filler(cells);
  record.Describe(filler);
}

}  // namespace directtable

#endif  // BAKE_DIRECTTABLE_CELL_RECORD_H_
