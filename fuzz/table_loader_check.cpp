// The table loader's check: any bytes load (or are refused as UTF-16), both
// header readers name the columns consistently, the rows read out end, and
// the rows go through the converter into a registry that gives them back in
// file order, one section per name.
#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <string>
#include <vector>

#include "buildlib/number_text.h"
#include "buildlib/table_cells.h"
#include "buildlib/table_file.h"
#include "buildlib/table_header.h"
#include "fuzz/converted_table.h"
#include "fuzz/parser_checks.h"
#include "fuzz/scratch_file.h"

namespace fuzz {

namespace {

// A column name is one trimmed cell: no tab, no line break inside.
std::string CheckName(const std::string& name) {
  // No fault gives an empty string. The tab and line-feed test runs before the trimming test, so a
  // name failing both reports the first.
  if (name.find_first_of("\t\n") != std::string::npos) return "a column name holds a tab or line feed";
  if (buildlib::TrimSpace(name) != name) return "a column name is not trimmed";
  return std::string();
}

// Reads the rest of the table line by line: every line is free of line feeds
// and together they hold no more than the file.
std::string CheckRows(buildlib::TableFile& table, size_t size) {
  size_t bytes = 0;
  // The loop does not stop at an empty line, since a blank row inside the file also reads as
  // empty; it makes size + 2 reads. Example: a 0-byte file gets two reads here, and the read after
  // them must be empty.
  for (size_t lines = 0; lines <= size + 1; ++lines) {
    std::string line = table.ReadLine();
    if (line.find('\n') != std::string::npos) return "a row holds a line feed";
    bytes += line.size();
    // Rows come back without their line feeds, so their total can never rightly exceed the file
    // size.
    if (bytes > size) return "the rows hold more bytes than the file";
  }
  if (!table.ReadLine().empty()) return "rows go on past one per byte of the file";
  return std::string();
}

std::string CheckOneRowHeader(const std::string& path, size_t size) {
  buildlib::TableFile table;
  // A file the loader refuses is no fault, and the empty result lets the later checks run.
  if (!table.Load(path)) return std::string();
  buildlib::TableHeader header;
  buildlib::ReadHeader(table, buildlib::HeaderKind::kOneRow, &header);
  const auto& names = header.column_names;
  const auto& groups = header.column_groups;
  // Even an empty file must yield at least one column under the one-row reader.
  if (names.empty()) return "one-row header: no column at all";
  if (groups.size() != names.size()) return "one-row header: groups and names differ in number";
  for (size_t i = 0; i < names.size(); ++i) {
    // In a one-row header each column is its own group, named like it, with span 1.
    if (groups[i].name != names[i] || groups[i].span != 1) return "one-row header: group differs from its column";
    std::string fault = CheckName(names[i]);
    if (!fault.empty()) return "one-row header: " + fault;
  }
  // The header reader has already consumed its lines from `table`, so the rows checked are only
  // those after the header.
  return CheckRows(table, size);
}

std::string CheckTwoRowHeader(const std::string& path, size_t size) {
  buildlib::TableFile table;
  if (!table.Load(path)) return std::string();
  buildlib::TableHeader header;
  buildlib::ReadHeader(table, buildlib::HeaderKind::kTwoRow, &header);
  size_t grouped = 0;
  for (const auto& group : header.column_groups) {
    // The span is tested for being below 1 before the cast, so a negative span is never turned
    // into a huge size.
    if (group.span < 1 || group.sub_names.size() != static_cast<size_t>(group.span))
      return "two-row header: a group's sub-names differ from its span";
    if (group.name.empty()) return "two-row header: a group without a name";
    std::string fault = CheckName(group.name);
    if (!fault.empty()) return "two-row header: group " + fault;
    for (const std::string& sub : group.sub_names) {
      fault = CheckName(sub);
      if (!fault.empty()) return "two-row header: sub-name " + fault;
    }
    grouped += static_cast<size_t>(group.span);
  }
  // Names may outnumber the grouped columns but may not be fewer.
  if (header.column_names.size() < grouped) return "two-row header: fewer names than grouped columns";
  for (const std::string& name : header.column_names) {
    // Names here are only checked for tabs and line feeds, not for trimming.
    if (name.find_first_of("\t\n") != std::string::npos) return "two-row header: a name holds a tab or line feed";
  }
  return CheckRows(table, size);
}

std::string CheckSplitCells(const std::string& text) {
  std::vector<std::string> cells;
  buildlib::SplitCells(text, &cells);
  // Example: "a\tb\t" has two tabs and so must give three cells, the last one empty.
  if (cells.size() != static_cast<size_t>(std::count(text.begin(), text.end(), '\t')) + 1)
    return "SplitCells: not one cell more than tabs";
  size_t bytes = 0;
  for (const std::string& cell : cells) {
    if (cell.find('\t') != std::string::npos) return "SplitCells: a cell holds a tab";
    if (buildlib::TrimSpace(cell) != cell) return "SplitCells: a cell is not trimmed";
    bytes += cell.size();
  }
  // Cells hold no tabs and are trimmed, so together they cannot hold more bytes than the text.
  if (bytes > text.size()) return "SplitCells: the cells hold more bytes than the text";
  return std::string();
}

// Only ASCII A-Z are folded; every other byte, including non-ASCII, stays as it is.
std::string Folded(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

std::string CheckConversion(const std::string& path, size_t size) {
  ConvertedTable table;
  std::string fault = table.Convert(path, size);
  // No fault but no conversion means the converter declined the input, and there is nothing left
  // to check.
  if (!fault.empty() || !table.converted()) return fault;
  // Names that differ only in letter case make one section.
  std::unordered_set<std::string> names;
  for (const auto& section : table.sections()) {
    if (section.name().empty()) return "conversion: a section without a name";
    // Example: "Sword" and "sword" both fold to "sword", so the second insert fails.
    if (!names.insert(Folded(section.name())).second) return "conversion: two sections of one name";
  }
  if (table.sections().size() > table.rows()) return "conversion: more sections than rows";
  // Row lines must rise strictly, starting after the header's line.
  int previous = table.header().line;
  for (int line : table.lines()) {
    if (line <= previous) return "conversion: the rows come back out of file order";
    previous = line;
  }
  return std::string();
}

}  // namespace

std::string CheckTableLoader(const uint8_t* data, size_t size) {
  // The bytes are written once, and each check loads this path again on its own.
  const std::string path = WriteScratchFile(data, size);
  if (path.empty()) return "the scratch file could not be written";
  // The checks run in order, and the first fault skips all the rest.
  std::string fault = CheckOneRowHeader(path, size);
  if (fault.empty()) fault = CheckTwoRowHeader(path, size);
  // SplitCells gets the raw bytes directly, without going through the file loader.
  if (fault.empty()) fault = CheckSplitCells(std::string(reinterpret_cast<const char*>(data), size));
  if (fault.empty()) fault = CheckConversion(path, size);
  return fault;
}

}  // namespace fuzz
