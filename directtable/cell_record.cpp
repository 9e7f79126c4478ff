#include "directtable/cell_record.h"

#include <cassert>
#include <cstring>

#include "buildlib/c_numbers.h"

namespace directtable {

namespace {

using buildlib::CellType;
using buildlib::ScalarKind;

constexpr std::string_view kNoCell;

}  // namespace

std::vector<std::string> SplitPieces(std::string_view cell) {
  std::vector<std::string> pieces;
  if (cell.empty()) return pieces;
  size_t position = 0;
  while (position < cell.size()) {
    size_t comma = cell.find(',', position);
    // A leading comma is not a separator: the whole cell is one piece.
    if (comma == std::string_view::npos || comma == 0) break;
    pieces.emplace_back(cell.substr(position, comma - position));
    position = comma + 1;
  }
  pieces.emplace_back(cell.substr(position));
  return pieces;
}

const std::string_view* CellFiller::Next(const buildlib::FieldDecl& decl) {
  if (decl.cell == nullptr) return nullptr;
  size_t at = next_++;
  return at < cells_.size() ? &cells_[at] : &kNoCell;
}

void CellFiller::Value(const buildlib::FieldDecl& decl, ScalarKind kind, void* data, uint32_t count,
                       bool block) {
  const std::string_view* cell = Next(decl);
  if (cell == nullptr) return;
  assert(count == 1 && !block && "a cell fills one number");
  (void)count;
  (void)block;
  // The cell is read as its declared type, then taken as the field's; a
  // missing or empty cell is the declared default, as in every table.
  const bool real_cell = decl.cell->type == CellType::kReal;
  const bool given = !cell->empty();
  if (kind == ScalarKind::kFloat) {
    float value = real_cell ? (given ? buildlib::ReadCReal(*cell) : decl.cell->real_default)
                            : static_cast<float>(given ? buildlib::ReadCInt(*cell)
                                                       : decl.cell->int_default);
    std::memcpy(data, &value, sizeof value);
  } else {
    assert(kind == ScalarKind::kInt32 && !real_cell && "direct tables hold 32-bit numbers");
    int32_t value = given ? buildlib::ReadCInt(*cell) : decl.cell->int_default;
    std::memcpy(data, &value, sizeof value);
  }
}

void CellFiller::Text(const buildlib::FieldDecl& decl, std::string& text) {
  if (const std::string_view* cell = Next(decl)) {
    if (cell->empty()) {
      text.assign(decl.cell->text_default);
    } else {
      text.assign(*cell);
    }
  }
}

void CellFiller::TextList(const buildlib::FieldDecl& decl, std::vector<std::string>& list) {
  if (const std::string_view* cell = Next(decl)) list = SplitPieces(*cell);
}

void CellFiller::ValueList(const buildlib::FieldDecl& decl, buildlib::ValueListRef&) {
  // Direct tables hold no lists of numbers; a record that declared one would
  // shift every later cell.
  assert(decl.cell == nullptr && "a direct-table cell is never a list of numbers");
  (void)decl;
}

}  // namespace directtable
