// The stream reader's check: the table's text is cut by a plain model of the
// rules in magicbake/stream_table.h, and every row the reader gives holds the
// model's cells under every column name of the header (the later of two
// equal names wins), lies inside the file and ends the reading in time. The
// same text converted as a builder converts its tables holds the same cells,
// as that family takes them (trimmed, percent signs dropped, up to the first
// empty line).
#include <algorithm>
#include <string>
#include <unordered_set>
#include <string_view>
#include <vector>

#include "buildlib/number_text.h"
#include "buildlib/table_text.h"
#include "fuzz/converted_table.h"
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

std::string Folded(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

// The registry key a header cell becomes: trimmed, up to its first '=' (the
// INI text's separator), letter case aside.
std::string KeyOf(std::string_view name) {
  name = buildlib::TrimSpace(name);
  return Folded(name.substr(0, name.find('=')));
}

// The header names whose cells both readers find under the same name: not
// empty, trimmed, without '=', the only one of their key, and not the
// converter's own "SortOrderID".
std::vector<std::string_view> SharedColumns(const std::vector<std::string_view>& names) {
  std::unordered_set<std::string> seen;
  std::unordered_set<std::string> repeated;
  for (std::string_view name : names) {
    if (!seen.insert(KeyOf(name)).second) repeated.insert(KeyOf(name));
  }
  std::vector<std::string_view> shared;
  for (std::string_view name : names) {
    if (name.empty() || buildlib::TrimSpace(name) != name || name.find('=') != std::string_view::npos ||
        repeated.count(KeyOf(name)) != 0 || KeyOf(name) == "sortorderid") {
      continue;
    }
    shared.push_back(name);
  }
  return shared;
}

// The converted family's cell: trimmed, percent signs at its end dropped.
std::string_view ConvertedCell(std::string_view cell) {
  cell = buildlib::TrimSpace(cell);
  while (!cell.empty() && cell.back() == '%') cell.remove_suffix(1);
  return cell;
}

std::string CheckAgainstConverter(const std::string& path, size_t size, std::string_view text,
                                  const std::vector<std::string_view>& names) {
  ConvertedTable converted;
  std::string fault = converted.Convert(path, size);
  if (!fault.empty()) return "converted: " + fault;
  if (!converted.converted()) return std::string();
  const std::vector<std::string_view> columns = SharedColumns(names);
  // The rows of each name: only a name given once is compared.
  std::unordered_set<std::string> seen;
  std::unordered_set<std::string> repeated;
  std::vector<std::string_view> rows;
  // The converted table's rows: its lines up to the first empty one (a
  // carriage return alone is no empty line there), the header's first.
  size_t start = std::min(text.find('\n'), text.size()) + 1;
  while (start < text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty()) break;
    if (line.back() == '\r') line.remove_suffix(1);
    const std::string_view name = buildlib::TrimSpace(Cells(line)[0]);
    if (name.empty()) continue;
    if (!seen.insert(Folded(name)).second) repeated.insert(Folded(name));
    rows.push_back(line);
  }
  std::string value;
  for (std::string_view line : rows) {
    const std::vector<std::string_view> cells = Cells(line);
    const std::string_view name = buildlib::TrimSpace(cells[0]);
    if (repeated.count(Folded(name)) != 0) continue;
    const buildlib::CFileRegistry::Section section = converted.registry().FindSection(name);
    if (!section.valid()) return "converted: no section for row \"" + std::string(name) + "\"";
    for (std::string_view column : columns) {
      size_t at = static_cast<size_t>(std::find(names.begin(), names.end(), column) - names.begin());
      const std::string_view expected = ConvertedCell(at < cells.size() ? cells[at] : std::string_view());
      value = converted.registry().GetString(section, std::string(column).c_str(), "");
      if (value != expected) {
        return "converted: row \"" + std::string(name) + "\" gives another cell under \"" +
               std::string(column) + "\"";
      }
    }
  }
  return std::string();
}

}  // namespace

std::string CheckStreamTable(const uint8_t* data, size_t size) {
  const std::string path = WriteScratchFile(data, size);
  if (path.empty()) return "the scratch file could not be written";
  magicbake::StreamTable table;
  // A file that is not text (zero bytes in its first block, a binary sign)
  // is refused before any line is read.
  if (!table.Open(path)) return table.refused() ? std::string() : "a regular file could not be opened";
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
  return CheckAgainstConverter(path, size, text, names);
}

}  // namespace fuzz
