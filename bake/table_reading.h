// Reading a table as the builders read it, for the reference check: its
// column names (one or two header rows, as the builders name them) and its
// named rows with their line numbers. This file and table_reading.cpp are
// the only places `bake` uses the build library's table reader.
#ifndef BAKE_BAKE_TABLE_READING_H_
#define BAKE_BAKE_TABLE_READING_H_

#include <string>
#include <string_view>
#include <vector>

namespace bake {

// How a builder reads a table.
enum class TableShape {
  kOneRowHeader,       // converted tables with a header row of column names
  kTwoRowHeader,       // converted tables with column groups over their columns
  kHitLocationGroups,  // HitLocations.txt: two header rows, then groups of three rows
  kStreamTable,        // the complex spell tables: one exact header row, every line a row
  kDirectTable,        // speechbake's tables: cells by position (`skip_lines` notes first)
};

struct TableRow {
  int line = 0;  // the file's own line number (1-based)
  std::vector<std::string> cells;
};

struct TableContent {
  bool exists = false;
  bool readable = false;  // false for a table saved as UTF-16 or that cannot be read
  std::vector<std::string> column_names;
  std::vector<TableRow> rows;  // rows with a name (first cell), in file order

  // The column of a key (letter case ignored, as registry keys are found;
  // exact for stream tables), or -1.
  int ColumnIndex(std::string_view key) const;
  // "column K "Cost"", as the builders' warnings name a column.
  std::string ColumnLabel(int column) const;
  bool exact_keys = false;
};

TableContent ReadTableFile(const std::string& path, TableShape shape, int skip_lines = 0);

// Whether `written` looks like a misspelling of `meant` (both lower-cased),
// as the builders decide for their "did you mean".
bool LooksMisspelt(std::string_view written, std::string_view meant);

// ASCII letters to lower case.
std::string Lowered(std::string_view text);

// The pieces of a list cell as the builders read them: cut at commas,
// trimmed, empty pieces dropped.
std::vector<std::string> ListPieces(std::string_view cell);

}  // namespace bake

#endif  // BAKE_BAKE_TABLE_READING_H_
