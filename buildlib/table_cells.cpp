#include "buildlib/table_cells.h"

#include <algorithm>
#include <cstddef>

#include "buildlib/byte_scan.h"
#include "buildlib/number_text.h"

namespace buildlib {

namespace {

// Cuts `text` at `separator` and hands each trimmed cell to `put` with its
// number, returning the count.
template <typename Put>
size_t ForEachTrimmedCell(std::string_view text, char separator, Put put) {
  size_t count = 0;
  const char* const end = text.data() + text.size();
  const char* start = text.data();
  ForEachByte(start, end, separator, [&](const char* stop) {
    put(count++, TrimSpace(std::string_view(start, static_cast<size_t>(stop - start))));
    start = stop + 1;
    return true;
  });
  put(count++, TrimSpace(std::string_view(start, static_cast<size_t>(end - start))));
  return count;
}

}  // namespace

int SplitCells(std::string_view text, std::vector<std::string>* cells, char separator) {
  // The cells are assigned over the ones of the previous line, so a reader
  // that splits line after line into one vector keeps their storage instead
  // of making every cell anew.
  const size_t count = ForEachTrimmedCell(text, separator, [cells](size_t i, std::string_view cell) {
    if (i < cells->size()) {
      (*cells)[i].assign(cell);
    } else {
      cells->emplace_back(cell);
    }
  });
  cells->resize(count);
  return 1;
}

int SplitCells(std::string_view text, std::vector<std::string_view>* cells, char separator) {
  cells->clear();
  ForEachTrimmedCell(text, separator, [cells](size_t, std::string_view cell) { cells->push_back(cell); });
  return 1;
}

RowWidth SplitRowCells(std::string_view text, std::vector<std::string_view>* cells, size_t max_cells) {
  cells->clear();
  size_t written = 1;
  const size_t count = ForEachTrimmedCell(text, '\t', [&](size_t i, std::string_view cell) {
    if (i != 0 && cell.empty()) return;
    written = i + 1;
    if (i != 0 && i >= max_cells) return;
    // The empty cells before this one are there after all.
    cells->resize(i);
    cells->push_back(cell);
  });
  return {count, written};
}

size_t CutCells(std::string_view line, std::span<std::string_view> cells) {
  size_t count = 0;
  if (!cells.empty()) {
    const char* const first = line.data();
    const char* const end = first + line.size();
    const char* start = first;
    ForEachByte(first, end, '\t', [&](const char* at) {
      cells[count++] = std::string_view(start, static_cast<size_t>(at - start));
      // A line that begins with a TAB is a row without a key: it has only its
      // empty first cell, whatever follows.
      if (at == first || count == cells.size()) {
        start = nullptr;
        return false;
      }
      start = at + 1;
      return true;
    });
    // The last cell runs to the line's end (empty after a final TAB).
    if (start != nullptr) cells[count++] = std::string_view(start, static_cast<size_t>(end - start));
  }
  std::fill(cells.begin() + static_cast<std::ptrdiff_t>(count), cells.end(), std::string_view());
  return count;
}

}  // namespace buildlib
