// TableFile: one designers' table on its way to a registry file, and the
// table loop that every builder runs.
//
// A table is tab-separated text. Its header (one row, or two rows of column
// groups and sub-columns) names the columns; every further line whose first
// cell is not empty is one record, keyed by that cell. ConvertToRegistry
// writes the rows as sections of an INI text (a private "./tempreg-XXXXXX.ini",
// ".\tempreg-XXXXXX.ini" on Windows, each with a running "SortOrderID"), runs
// the converter hivecast on it, and the builder then reads the registry file
// it wrote beside it with CFileRegistry, rows back in file order.
//
// The text ends at its first zero byte; a line ends at a line feed (a carriage
// return before it is trimmed with the cell), and a last line without a line
// feed is read too. The table ends at the first completely empty line.
#ifndef BAKE_BUILDLIB_TABLE_FILE_H_
#define BAKE_BUILDLIB_TABLE_FILE_H_

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "buildlib/file_registry.h"
#include "buildlib/run_context.h"
#include "buildlib/table_warnings.h"

namespace buildlib {

// Fills `cells` with the texts between separators, each trimmed of white
// space. An empty text gives one empty cell. Always returns 1.
int SplitCells(const std::string& text, std::vector<std::string>* cells, char separator = '\t');

enum class HeaderKind { kOneRow, kTwoRow };

class TableFile {
 public:
  struct ColumnGroup {
    std::string name;
    std::vector<std::string> sub_names;
    int32_t span = 1;
  };

  TableFile() = default;
  virtual ~TableFile();
  TableFile(const TableFile&) = delete;
  TableFile& operator=(const TableFile&) = delete;

  // Reads the whole file; prints "Can't open file" and returns 0 when it
  // cannot. A UTF-8 byte-order mark is skipped, lines ended by a carriage
  // return alone read as lines, and a table saved as UTF-16 is refused.
  // After a 0, exists() tells a missing table (an empty list, as designed)
  // from one that is there but could not be read (the run must not save).
  int Load(const std::string& file_name);
  bool exists() const { return exists_; }
  const std::string& file_name() const { return file_name_; }
  // The next line without its line feed; empty at the end of the text.
  std::string ReadLine();
  // One-row header: the first line's cells are the column names.
  int ReadHeader();
  // Two-row header: groups in the first line, their columns in the second.
  // A column of a group spanning several columns is named "<group> <sub-name>".
  // Columns before the first group (a first cell that is empty or starts with
  // neither a letter nor a digit) are named by their second-line cell alone; a
  // second line too short for the spans leaves the missing sub-names empty.
  int ReadGroupedHeader();
  // Writes the INI text of the remaining rows and runs the converter on it.
  // `context` counts the errors and knows the conversion's files until they
  // are removed.
  int ConvertToRegistry(RunContext& context);

  using KeepRegistry = RunContext::KeepRegistry;
  // Deletes the INI file and, unless told to keep it, the registry file
  // (which then becomes RunContext::LastRegistryFile()).
  void RemoveTempFiles(KeepRegistry keep = KeepRegistry::kNo);
  // The sections of an open registry in SortOrderID order (rows in file order).
  // `lines`, when given, receives each section's line in the table file.
  void GetSortedSections(const CFileRegistry& registry,
                         std::vector<CFileRegistry::Section>* sections,
                         std::vector<int>* lines = nullptr) const;
  // Where ConvertToRegistry tells what the table says that it does not take
  // (rows after the end of the table, rows without a name, quoted cells,
  // repeated names); none when null.
  void set_warnings(TableWarnings* warnings) { warnings_ = warnings; }
  // The line of the header's last row.
  int header_line() const { return header_line_; }
  // Warns of rows whose names repeat, when the registry holds fewer
  // `sections` than rows were converted (the converter merged them).
  void WarnRepeatedNames(size_t sections) const;

  const std::vector<std::string>& column_names() const { return column_names_; }
  const std::vector<ColumnGroup>& column_groups() const { return column_groups_; }
  // This conversion's own files: "./tempreg-XXXXXX.ini" (".\tempreg-XXXXXX.ini"
  // on Windows) and the converter's "./tempreg-XXXXXX.reg" beside it, named
  // afresh for every table so that builders running at once in one folder
  // never share them.
  std::string IniFileName() const { return temp_base_name_ + ".ini"; }
  std::string RegistryFileName() const { return temp_base_name_ + ".reg"; }
  // The longest column name the converter's registry can hold.
  static constexpr size_t kMaxColumnName = 0xFFFF;

 private:
  void WarnQuotedCells(const std::vector<std::string>& cells);
  void WarnRowsAfterTheEnd();

  std::string file_name_;
  std::string text_;     // the loaded table, up to its first zero byte
  size_t cursor_ = 0;    // start of the next unread line
  int line_number_ = 0;  // the file's own number of the last line read (1-based)
  std::vector<ColumnGroup> column_groups_;
  std::vector<std::string> column_names_;
  std::string temp_base_name_;  // empty until ConvertToRegistry names it
  RunContext* run_ = nullptr;   // the run of the conversion, once there is one
  std::vector<int> row_lines_;  // by SortOrderID: the row's line in the file
  std::vector<std::string> row_names_;  // by SortOrderID: the row's name
  TableWarnings* warnings_ = nullptr;
  int header_line_ = 0;
  bool exists_ = false;
};

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_TABLE_FILE_H_
