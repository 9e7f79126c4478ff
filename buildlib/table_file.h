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
//
// The families of tables differ in what a table that cannot be taken does
// (TableFilePolicy): a converted table is told as missing or unreadable and
// refused when saved as UTF-16; a stream table is silently not there.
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

// How one family of tables takes a file that it cannot read as a table.
struct TableFilePolicy {
  // "Can't open file" on standard output, and the reason on standard error
  // when the file is there but cannot be read.
  bool tell_unreadable = true;
  // A text that starts with a UTF-16 byte-order mark is refused with an error.
  bool refuse_utf16 = true;
};

// The tables that go through the converter.
inline constexpr TableFilePolicy kConvertedTableFile{true, true};
// The tables read straight from their text, by column name.
inline constexpr TableFilePolicy kStreamTableFile{false, false};

class TableFile {
 public:
  TableFile() = default;
  TableFile(const TableFile&) = delete;
  TableFile& operator=(const TableFile&) = delete;

  // Reads the whole file; 0 when it cannot, or when `policy` refuses it
  // (saying so as the policy says). After a 0, exists() tells a missing table
  // (an empty list, as designed) from one that is there but could not be
  // read (the run must not save).
  int Load(const std::string& file_name, TableFilePolicy policy = kConvertedTableFile);
  bool exists() const { return exists_; }
  const std::string& file_name() const { return file_name_; }
  // The next line without its line feed; empty at the end of the text.
  std::string ReadLine();
  // The same line as a view into the loaded text, copying nothing; false at
  // the end of the text.
  bool NextLine(std::string_view* line);
  // Back to the first line.
  void Rewind() {
    cursor_ = 0;
    line_number_ = 0;
  }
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
