// The stream reader's check: the table's text is cut by a plain model of the
// rules in magicbake/stream_table.h, and every row the reader gives holds the
// model's cells under every column name of the header (the later of two
// equal names wins), lies inside the file and ends the reading in time.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "buildlib/table_text.h"
#include "fuzz/parser_checks.h"
#include "fuzz/scratch_file.h"
#include "magicbake/stream_table.h"

namespace fuzz {

namespace {

// Columns looked up per row stay bounded so that one wide input cannot stall a run.
constexpr size_t kMaxProbedColumns = 64;
// Stands for "no cell": no table cell is a single byte 0x01 followed by this.
constexpr std::string_view kNoCell("\x01<none>");

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

std::vector<std::string_view> Cells(std::string_view line) {
  std::vector<std::string_view> cells;
  size_t start = 0;
  for (size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t', start)) {
    cells.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
  cells.push_back(line.substr(start));
  return cells;
}

}  // namespace

std::string CheckStreamTable(const uint8_t* data, size_t size) {
  const std::string path = WriteScratchFile(data, size);
  if (path.empty()) return "the scratch file could not be written";
  magicbake::StreamTable table;
  if (!table.Open(path)) return "a regular file could not be opened";
  table.ReadHeader();

  std::string text(reinterpret_cast<const char*>(data), size);
  buildlib::NormalizeTableText(&text);
  const std::vector<std::string_view> lines = Lines(text);
  std::vector<std::string_view> names;
  if (!lines.empty()) names = Cells(lines[0]);
  // The column each name stands for: its last occurrence.
  std::vector<size_t> column(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    column[i] = static_cast<size_t>(std::find(names.rbegin(), names.rend(), names[i]) - names.rbegin());
    column[i] = names.size() - 1 - column[i];
  }

  size_t rows = 0;
  for (size_t l = 1; l < lines.size(); ++l) {
    if (lines[l].empty()) continue;
    if (!table.ReadRow()) return "the reader stopped before the last row";
    ++rows;
    const std::vector<std::string_view> cells = Cells(lines[l]);
    for (size_t i = 0; i < names.size() && i < kMaxProbedColumns; ++i) {
      std::string_view expected = column[i] < cells.size() && !cells[column[i]].empty()
                                      ? cells[column[i]] : kNoCell;
      if (table.CellText(names[i], kNoCell) != expected)
        return "row " + std::to_string(rows) + " gives another cell under \"" + std::string(names[i]) + "\"";
      table.CellInt(names[i], -1);
    }
  }
  if (table.ReadRow()) return "the reader gave a row past the end";
  if (table.CellText("", kNoCell) != kNoCell) return "a cell after the end";
  return std::string();
}

}  // namespace fuzz
