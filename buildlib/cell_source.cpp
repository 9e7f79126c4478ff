/*
 * Column keys, cell type names, list splitting and PositionCells, which hands one line's cells to
 * the declarations in order. Every PositionCells getter takes the next cell through Next, so each
 * declaration consumes exactly one cell. Empty or absent cells give the default, and numbers read
 * as C reads them.
 */
#include "buildlib/cell_source.h"

#include <cassert>

#include "buildlib/c_numbers.h"

namespace buildlib {

// A group "a" and name "b" give "a b"; when both are empty the key is empty.
std::string Column::Key() const {
  if (group.empty()) return std::string(name);
  if (name.empty()) return std::string(group);
  std::string key;
  key.reserve(group.size() + 1 + name.size());
  key.append(group).append(1, ' ').append(name);
  return key;
}

const char* CellTypeName(CellType type) {
  static constexpr const char* kNames[] = {"integer",          "byte",           "real", "text",
                                           "list of integers", "list of reals", "list of texts"};
  // Indexed by the enumerator's value, so this order must match CellType's declaration.
  return kNames[static_cast<size_t>(type)];
}

// Reuses the existing strings: the first pieces overwrite them in place, extra pieces are
// appended, and the resize drops any left over from a longer earlier list.
void SplitPieces(std::string_view cell, std::vector<std::string>* pieces) {
  size_t count = 0;
  ForEachPiece(cell, [&](std::string_view piece) {
    if (count < pieces->size()) {
      (*pieces)[count].assign(piece);
    } else {
      pieces->emplace_back(piece);
    }
    ++count;
  });
  pieces->resize(count);
}

std::vector<std::string> SplitPieces(std::string_view cell) {
  std::vector<std::string> pieces;
  SplitPieces(cell, &pieces);
  return pieces;
}

int32_t ReadIntCell(std::string_view cell, int32_t def) { return cell.empty() ? def : ReadCInt(cell); }

float ReadRealCell(std::string_view cell, float def) { return cell.empty() ? def : ReadCReal(cell); }

std::string_view PositionCells::Next() const {
  // The cursor advances even past the end, so reads after the last cell keep giving empty views.
  const size_t at = next_++;
  return at < cells_.size() ? cells_[at] : std::string_view();
}

int32_t PositionCells::Int(const Column&, int32_t def) const { return ReadIntCell(Next(), def); }

uint8_t PositionCells::Byte(const Column&, uint8_t def) const {
  const std::string_view cell = Next();
  // The int32 is cut to its low byte, so "300" gives 44 and "-1" gives 255.
  return cell.empty() ? def : static_cast<uint8_t>(ReadCInt(cell));
}

float PositionCells::Real(const Column&, float def) const { return ReadRealCell(Next(), def); }

void PositionCells::ReadText(const Column&, const char* def, std::string* text) const {
  const std::string_view cell = Next();
  if (cell.empty()) {
    text->assign(def);
  } else {
    text->assign(cell);
  }
}

std::vector<int32_t> PositionCells::IntList(const Column&) const {
  assert(false && "a cell read by position is never a list of numbers");
  // The cell is still consumed, so later declarations stay aligned when asserts are off.
  Next();
  return {};
}

std::vector<float> PositionCells::RealList(const Column&) const {
  assert(false && "a cell read by position is never a list of numbers");
  Next();
  return {};
}

std::vector<std::string> PositionCells::TextList(const Column&) const { return SplitPieces(Next()); }

void PositionCells::ReadTextList(const Column&, std::vector<std::string>* list) const {
  SplitPieces(Next(), list);
}

}  // namespace buildlib
