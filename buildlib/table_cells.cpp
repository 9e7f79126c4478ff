#include "buildlib/table_cells.h"

#include "buildlib/number_text.h"

namespace buildlib {

namespace {

// A cell: the bytes between two separators, white space trimmed.
std::string Trimmed(const std::string& text, size_t begin, size_t end) {
  return std::string(TrimSpace(std::string_view(text).substr(begin, end - begin)));
}

}  // namespace

int SplitCells(const std::string& text, std::vector<std::string>* cells, char separator) {
  cells->clear();
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    if (end == std::string::npos) {
      cells->push_back(Trimmed(text, start, text.size()));
      return 1;
    }
    cells->push_back(Trimmed(text, start, end));
    start = end + 1;
  }
}

size_t CutCells(std::string_view line, std::span<std::string_view> cells) {
  size_t count = 0;
  size_t position = 0;
  while (count < cells.size()) {
    size_t tab = line.find('\t', position);
    if (tab == std::string_view::npos) {
      cells[count++] = line.substr(position);
      break;
    }
    cells[count++] = line.substr(position, tab - position);
    // A line that begins with a TAB is a row without a key: it has only its
    // empty first cell, whatever follows.
    if (tab == 0) break;
    position = tab + 1;
  }
  for (size_t i = count; i < cells.size(); ++i) cells[i] = std::string_view();
  return count;
}

}  // namespace buildlib
