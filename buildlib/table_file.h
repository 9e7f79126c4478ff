// TableFile: one designers' table file, loaded whole and read line by line.
//
// A table is tab-separated text saved from a spreadsheet. Loading takes the
// file's bytes as every table's are taken (buildlib/table_text.h: a UTF-8
// byte-order mark skipped, the text ending at its first zero byte, lines
// ended by a carriage return alone read as lines) and refuses a table saved
// as UTF-16, which no builder reads. A line ends at a line feed (a carriage
// return before it goes with the trimming of its last cell), and a last line
// without a line feed is read too. What the lines mean, the header
// (buildlib/table_header.h) and the rows, is up to the reader of the table.
#ifndef BAKE_BUILDLIB_TABLE_FILE_H_
#define BAKE_BUILDLIB_TABLE_FILE_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace buildlib {

// Fills `cells` with the texts between separators, each trimmed of white
// space. An empty text gives one empty cell. Always returns 1.
int SplitCells(const std::string& text, std::vector<std::string>* cells, char separator = '\t');

class TableFile {
 public:
  TableFile() = default;
  TableFile(const TableFile&) = delete;
  TableFile& operator=(const TableFile&) = delete;

  // Reads the whole file; prints "Can't open file" and returns 0 when it
  // cannot. A table saved as UTF-16 is refused with an error, 0 too.
  // After a 0, exists() tells a missing table (an empty list, as designed)
  // from one that is there but could not be read (the run must not save).
  int Load(const std::string& file_name);
  bool exists() const { return exists_; }
  const std::string& file_name() const { return file_name_; }
  // The next line without its line feed; empty at the end of the text.
  std::string ReadLine();
  // The file's own number of the last line read (1-based; 0 before any).
  int line_number() const { return line_number_; }
  // The loaded text's size in bytes (up to its first zero byte).
  size_t size() const { return text_.size(); }
  // The text not read yet.
  std::string_view rest() const { return std::string_view(text_).substr(cursor_); }

 private:
  std::string file_name_;
  std::string text_;     // the loaded table, up to its first zero byte
  size_t cursor_ = 0;    // start of the next unread line
  int line_number_ = 0;
  bool exists_ = false;
};

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_TABLE_FILE_H_
