// StreamTable: a tab-separated table read straight from its text file, line
// by line, with cells looked up by column name. The complex-spell tables are
// read this way, without the converter.
//
// The file is loaded and cut into lines by the tables' one file reader
// (buildlib/table_file.h), as a stream table: a file that cannot be opened
// prints nothing on standard output (why an existing one could not be read
// goes to standard error), a file that is not text is refused, and a text is
// taken as it is whatever its single-byte code page. The
// first line names the columns (exactly, letter case included; when a name
// occurs twice the later column wins). Every further line that is not empty
// is one row. One carriage return at the end of a line is removed (header
// included), so CR LF and LF files read alike; a line is read whole whatever
// its length. Every tab ends a cell, so n tabs give n + 1 cells; cells are
// not trimmed and quotation marks stay in them.
#ifndef BAKE_MAGICBAKE_STREAM_TABLE_H_
#define BAKE_MAGICBAKE_STREAM_TABLE_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "buildlib/table_file.h"

namespace magicbake {

class StreamTable {
 public:
  // Reads the file; false when it cannot be opened or read, said to `sink`.
  bool Open(buildlib::MessageSink& sink, const std::string& file_name);
  // The same, said on the process's console.
  bool Open(const std::string& file_name);
  // After a false Open: whether the file is there (and could not be read or
  // was refused) rather than missing.
  bool exists() const { return file_.exists(); }
  // After a false Open: the file is there but is not text.
  bool refused() const { return file_.refused(); }
  // Builds the column map from the first line.
  void ReadHeader();
  // Moves to the next row that is not empty; false at the end of the file.
  bool ReadRow();
  // At most how many rows are left: the lines after the current one that
  // are not empty.
  size_t RowsLeftAtMost() const;

  // Where the header puts `column`: its place, or kNoColumn. A reader of
  // many rows finds its columns once and reads their cells by place.
  static constexpr size_t kNoColumn = SIZE_MAX;
  size_t ColumnPlace(std::string_view column) const;

  // The current row's cell in `column`; `def` when the header has no such
  // column, the row is shorter, or the cell is empty.
  std::string_view CellText(std::string_view column, std::string_view def) const;
  std::string_view CellText(size_t place, std::string_view def) const;
  // The same read as a C decimal integer (atoi: leading white space, a sign,
  // digits up to the first other character; no digits read as 0).
  int32_t CellInt(std::string_view column, int32_t def) const;
  int32_t CellInt(size_t place, int32_t def) const;

 private:
  // The next line without its line break; false when the text is used up.
  bool NextLine(std::string_view* line);

  buildlib::TableFile file_;
  // Looked up by a column's name without making a string of it: every cell
  // of every row is found by name.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> columns_;
  std::vector<std::string_view> cells_;  // views into the file's text
};

}  // namespace magicbake

#endif  // BAKE_MAGICBAKE_STREAM_TABLE_H_
