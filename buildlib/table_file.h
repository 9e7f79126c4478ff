// TableFile: one designers' table file, read line by line.
//
// A table is tab-separated text saved from a spreadsheet. The families of
// tables share this reader and differ in a small policy (TableFilePolicy):
//
// Loaded text (converted and stream tables): the file is loaded whole and its
// bytes taken as every such table's are (buildlib/table_text.h: a UTF-8
// byte-order mark skipped, the text ending at its first zero byte, lines
// ended by a carriage return alone read as lines). A line ends at a line feed
// (a carriage return before it goes with the trimming of its last cell), a
// blank line is a line, and a last line without a line feed is read too.
//
// Mapped text (direct tables): the file is mapped (a private copy, so a
// read-only file maps too and the file on disk never changes) and read as its
// own bytes; lines are views into the mapping and no text is copied. Every
// line feed and carriage return ends a line and a run of them is one break,
// so CR LF, LF and CR alone read the same and blank lines do not exist. A
// zero byte ends only its line's text: the bytes after it up to the line
// break belong to no cell, and the lines after it are read as usual. The
// mapping is not zero-terminated: the text ends where the file ends.
//
// Lines are counted as they are handed out (line_number()); file_line() is
// the file's own line, as an editor shows it. The two differ only where
// blank lines are passed over or a line is skipped. What the lines mean, the
// header (buildlib/table_header.h) and the rows, is up to the reader.
//
// The families also differ in what a table that cannot be taken does: a
// converted table is told as missing or unreadable on standard output; a
// stream table is silently not there on standard output, and why an existing
// one could not be read goes to standard error; a direct table is only marked
// as not loaded, and its builder tells which in its own checking order. Every
// family refuses a file that is not text (UTF-16, a workbook, a zip: see
// buildlib/table_file_content.h) with an error on standard error. A missing
// table is told by the builder, which knows what it does without it.
#ifndef BAKE_BUILDLIB_TABLE_FILE_H_
#define BAKE_BUILDLIB_TABLE_FILE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "buildlib/message_sink.h"
#include "platform/mapped_file.h"

namespace buildlib {

// How a family's table text is held and cut into lines.
enum class TableTextRules : uint8_t {
  kLoaded,  // loaded and normalised; a line ends at each line feed
  kMapped,  // mapped as it is; runs of line ends are one break
};

// How one family of tables reads its files.
struct TableFilePolicy {
  // "Can't open file" on standard output for a table that is not there or
  // cannot be read.
  bool tell_unreadable = true;
  // The reason on standard error when the file is there but cannot be read.
  bool tell_why_unreadable = true;
  TableTextRules text = TableTextRules::kLoaded;
};

// The tables that go through the converter.
inline constexpr TableFilePolicy kConvertedTableFile{true, true, TableTextRules::kLoaded};
// The tables read straight from their text, by column name.
inline constexpr TableFilePolicy kStreamTableFile{false, true, TableTextRules::kLoaded};
// The tables read straight from their text, by cell position.
inline constexpr TableFilePolicy kDirectTableFile{false, false, TableTextRules::kMapped};

class TableFile {
 public:
  TableFile() = default;
  TableFile(const TableFile&) = delete;
  TableFile& operator=(const TableFile&) = delete;

  // Reads the whole file (loads or maps it, as `policy` says); 0 when it
  // cannot (saying so to `sink` as the policy says), or when it is not text
  // (refused with an error). A table loaded ahead of its turn says it into
  // a sink whose messages are dropped, and is loaded again in its turn when
  // it could not be. An empty file cannot be mapped. After a 0, exists()
  // tells a missing table (an empty list, as designed) from one that is
  // there but could not be read (the run must not save), and refused() one
  // that is not text.
  int Load(MessageSink& sink, const std::string& file_name, TableFilePolicy policy = kConvertedTableFile);
  // The same, saying it on the process's console (ProcessConsole).
  int Load(const std::string& file_name, TableFilePolicy policy = kConvertedTableFile);
  // Takes `bytes` as the file's: copied and normalised for loaded text, read
  // in place for mapped text (then `bytes` must outlive the reader). Refuses
  // nothing.
  void Take(std::string_view file_name, std::string_view bytes, TableFilePolicy policy);
  bool exists() const { return exists_; }
  bool refused() const { return refused_; }
  // The system's error code of a failed Load (0 after a success).
  int error() const { return error_; }
  // True once Load or Take gave the reader a text.
  bool loaded() const { return loaded_; }
  const std::string& file_name() const { return file_name_; }
  // The next line without its line end; empty at the end of the text.
  std::string ReadLine();
  // The same line as a view into the text, copying nothing; false at the end
  // of the text. Mapped text hands out the line's text up to its first zero
  // byte.
  bool NextLine(std::string_view* line);
  // Passes over the next line without counting it in line_number(): for a
  // table that carries one extra line before its header.
  void SkipLine();
  // Back to the first line.
  void Rewind();
  // Number of lines handed out by NextLine so far: the number of the last one.
  int line_number() const { return line_number_; }
  // The file's own line (1-based, as an editor shows it) of the line read or
  // skipped last: every line end counts, a CR LF pair as one.
  int file_line() const { return file_line_; }
  // The text's size in bytes (for loaded text, up to its first zero byte).
  size_t size() const { return size_; }
  // The text not read yet.
  std::string_view rest() const { return std::string_view(data_ + cursor_, size_ - cursor_); }

 private:
  // False, after saying why, when `bytes` are not a text table.
  bool IsText(MessageSink& sink, std::string_view bytes);
  // Starts reading `data` with the current policy's rules.
  void Attach(const char* data, size_t size);
  // The next line's view, advancing past it and its line end (for mapped
  // text, past the run of line ends); false at the end of the text.
  bool CutLine(std::string_view* line);

  std::string file_name_;
  TableFilePolicy policy_;
  std::string loaded_text_;      // loaded text: the table, up to its first zero byte
  platform::MappedFile mapping_;  // mapped text: the file
  const char* data_ = "";        // the text read: loaded_text_ or the mapping
  size_t size_ = 0;
  size_t start_ = 0;             // the first line's start
  size_t cursor_ = 0;            // start of the next unread line
  int line_number_ = 0;
  int file_line_ = 0;
  int next_file_line_ = 1;       // the file line at cursor_
  bool exists_ = false;
  bool refused_ = false;
  bool loaded_ = false;
  int error_ = 0;
};

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_TABLE_FILE_H_
