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
  // One pass over the line's bytes: its cells are short, and a search call
  // per cell would cost more than looking at each byte once.
  size_t count = 0;
  if (!cells.empty()) {
    const char* const first = line.data();
    const char* const end = first + line.size();
    const char* start = first;
    for (const char* at = first; at != end; ++at) {
      if (*at != '\t') continue;
      cells[count++] = std::string_view(start, static_cast<size_t>(at - start));
      // A line that begins with a TAB is a row without a key: it has only its
      // empty first cell, whatever follows.
      if (at == first || count == cells.size()) {
        start = nullptr;
        break;
      }
      start = at + 1;
    }
    // The last cell runs to the line's end (empty after a final TAB).
    if (start != nullptr) cells[count++] = std::string_view(start, static_cast<size_t>(end - start));
  }
  for (size_t i = count; i < cells.size(); ++i) cells[i] = std::string_view();
  return count;
}

}  // namespace buildlib
