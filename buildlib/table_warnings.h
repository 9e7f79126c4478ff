// TableWarnings: what a table says that the builder did not take, told to the
// designer on standard error as located warnings an editor or CI log knows:
//
//   Perks.txt:14: warning: column K "Cost": "twelve" is not a number; 1 was used
//
// Line numbers are the file's own (1-based, as a spreadsheet shows its rows);
// columns are named by letter and header name. Warnings are not errors: they
// are not counted toward the tenth error and change no exit status or byte.
// A flood is summarised: after a few warnings of one kind in one column, one
// line at the end of the table says how many more rows had it. The run's last
// line counts the warnings and the tables they were in (the run context keeps
// the count); a run that has stopped shows no more warnings.
//
// An error the builder reports about a row (counted toward the tenth, on its
// own "ERROR:" line) gets a located line beside it in the same form, with
// "error:" for "warning:"; it is not counted as a warning.
//
// A table's warnings are told together once its rows are read (Finish):
// the header's first, then the rows' in line order, then the counts of the
// floods. Errors are told at once, as they are met.
//
// Rows are held against their header: cells past the header's last named
// column are read by no column and warn, once per row. A shorter row is
// normal (spreadsheets leave out empty trailing cells), but when several of
// its cells do not read as their columns and each would read as the column to
// its right, a cell was likely dropped: the row warns once that its cells look
// shifted left from the first of them.
#ifndef BAKE_BUILDLIB_TABLE_WARNINGS_H_
#define BAKE_BUILDLIB_TABLE_WARNINGS_H_

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "buildlib/finding.h"

namespace buildlib {

struct Column;
enum class CellType : uint8_t;
class RunContext;

// "A", "B", ... "Z", "AA", ... as a spreadsheet names the header's columns
// from index 0.
std::string ColumnLetters(int index);

// A misspelling keeps its first letter and is a few edits away from what was
// meant (letter case counts: compare lower-cased words).
bool LooksLikeMisspelling(std::string_view written, std::string_view meant);

// What a warning or error says of its cell besides its text, for its
// finding (buildlib/finding.h): the header index of its column (or -1), the
// cell text not taken and the word likely meant.
struct CellDetail {
  CellDetail(int header_column = -1, std::string cell_word = {}, std::string meant = {})
      : column(header_column), word(std::move(cell_word)), suggestion(std::move(meant)) {}
  int column = -1;
  std::string word;
  std::string suggestion;
};

class TableWarnings {
 public:
  // Warnings of one kind in one column shown before the rest are counted.
  static constexpr int kShownPerKind = 3;

  TableWarnings(std::string file_name, RunContext& run)
      : file_name_(std::move(file_name)), run_(&run) {}
  // A table left before its Finish (it failed, or the run stopped in it)
  // still tells the warnings it met.
  ~TableWarnings() { TellMet(); }
  TableWarnings(const TableWarnings&) = delete;
  TableWarnings& operator=(const TableWarnings&) = delete;

  // Warnings for the later rows of `table`, read on a worker beside the earlier
  // ones (see later_rows.h) in `run`: they know the table's header and short
  // rows, and keep every warning of a row (kept()) instead of telling it, to
  // be told in the table's own warnings when the row's turn comes (Tell).
  static std::unique_ptr<TableWarnings> ForLaterRows(const TableWarnings& table, RunContext& run);
  // A warning kept for later: `row` is the index of the row it is about
  // among those handed on (see BeginRow).
  struct KeptWarning {
    size_t row;
    std::string kind;
    int column;
    bool shown = false;  // Emit followed the Count
    int line = 0;
    std::string text;
    CellDetail detail;
  };
  const std::vector<KeptWarning>& kept() const { return kept_; }
  // In warnings that keep: the row whose warnings come next.
  void BeginRow(size_t row) { row_ = row; }
  // In warnings that keep: a row's warnings depended on what the rows
  // before it read (a short row with cells that failed), which these
  // warnings cannot know: the rows must be read again in their turn.
  bool needs_reading_again() const { return needs_reading_again_; }
  // Tells a warning another set kept, as if it were met here now.
  void TellKept(const KeptWarning& kept);

  // A table prepared ahead in a quiet run (see table_ahead.h) is read in
  // the real run: its warnings go on there.
  void MoveTo(RunContext& run) { run_ = &run; }
  // Whether any warning or error was told or counted so far (a quiet run
  // tells none, but the table then must be prepared again in its turn).
  bool has_findings() const { return has_findings_; }

  // The header's column names (registry keys) and the line that names them;
  // `more_columns` columns after them are all named `more_name` (see
  // TableHeader).
  void SetHeader(const std::vector<std::string>& column_names, int line, size_t more_columns = 0,
                 const std::string& more_name = {});

  // A warning at `line`; `column` is a header index or -1. `kind` groups
  // warnings for the flood summary (with the column).
  void Warn(int line, int column, std::string_view kind, const std::string& text,
            CellDetail detail = {});
  // Warn in two steps, so that a warning that is only counted costs no text:
  // Count says whether a warning of `kind` in `column` is still shown, and
  // Emit shows it.
  bool Count(std::string_view kind, int column);
  void Emit(int line, const std::string& text, CellDetail detail = {});
  // The located line of an error the run has just shown; shown even when
  // that error stopped the run, and not counted as a warning. With that
  // error it is one finding.
  void EmitError(int line, const std::string& text, CellDetail detail = {});
  // "column K "Cost"" for a header index.
  std::string ColumnLabel(int column) const;
  // The header index of a registry key (letter case ignored), or -1.
  int ColumnIndex(std::string_view key) const;

  // True the first time a record reads `key` in this table.
  // Rows read their columns in the same order, so the next key is first
  // compared with the one that followed the last key read.
  bool FirstRead(std::string_view key) {
    if (next_read_ < read_order_.size() && read_order_[next_read_] == key) {
      ++next_read_;
      return false;
    }
    auto found = seen_keys_.find(key);
    if (found != seen_keys_.end()) {
      next_read_ = found->second + 1;
      return false;
    }
    seen_keys_.emplace(std::string(key), read_order_.size());
    read_order_.emplace_back(key);
    next_read_ = read_order_.size();
    return true;
  }
  // A record read `key` as `type`, with `default_text` for a missing cell.
  void NoteRead(std::string_view key, CellType type, std::string default_text);
  // The columns another set of warnings of this table heard read, told
  // here as if read after everything read so far: the later rows of a table
  // read on a worker (see later_rows.h).
  void TakeReadsOf(const TableWarnings& later_rows);
  // A cell that does not read as its column's type.
  void CheckCell(int line, std::string_view key, CellType type, std::string_view text,
                 const std::string& default_text);

  // The row at `line` has `written` cells up to its last written one:
  // cells past the header's last named column warn; a short row is
  // remembered for the shifted-cells check.
  void CheckRowWidth(int line, size_t written);
  // A cell of `column` in the row at `line` holds a word its column does not
  // know (its warning may be only counted).
  void NoteUnknownWord(int line, int column);
  // The records have read the row at `line`: a short row whose cells look
  // shifted left says so.
  void FinishRow(int line);

  // Whether a cell's text reads as `type` (the getters' spellings).
  static bool CellReadsAs(CellType type, std::string_view text);

  // Columns read but not in the header, header columns nobody read, and the
  // flood summaries; then tells the table's warnings (see above).
  void Finish();
  // Tells the warnings met so far, in the same order, without the table's
  // summaries: for a run that stopped in the middle of the table.
  void TellMet();

 private:
  std::string file_name_;
  RunContext* run_;  // counts the warnings over the whole run
  bool keeps_ = false;  // made by ForLaterRows
  std::vector<KeptWarning> kept_;
  size_t row_ = 0;
  bool needs_reading_again_ = false;
  bool has_findings_ = false;  // a warning or an error was told or counted
  int header_line_ = 1;
  std::vector<std::string> columns_;
  size_t more_columns_ = 0;  // after columns_, all named more_name_
  std::string more_name_;
  size_t column_count() const { return columns_.size() + more_columns_; }
  const std::string& ColumnName(size_t column) const {
    return column < columns_.size() ? columns_[column] : more_name_;
  }
  std::unordered_map<std::string, int> column_index_;  // folded key -> index
  // Looked up by a key's text without making a string of it.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  // The keys records read, each with its place in read_order_.
  std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> seen_keys_;
  std::vector<std::string> read_order_;
  size_t next_read_ = 0;
  std::vector<std::pair<std::string, std::string>> read_keys_;  // key, default text, in order
  // Every NoteRead, in order, for TakeReadsOf.
  struct Read {
    std::string key;
    CellType type;
    std::string default_text;
  };
  std::vector<Read> reads_;
  std::map<std::pair<std::string, int>, int> kind_counts_;
  int warnings_ = 0;
  // The warnings shown but not yet told, each with its line and finding.
  struct Met {
    int line;
    Finding finding;
    std::string printed;
  };
  std::vector<Met> met_;

  // The header's last named column + 1: cells past it are read by no column.
  int named_width_ = 0;
  // Per header column, the cell types records read it as (a bit per type).
  std::vector<uint8_t> column_types_;
  // Rows narrower than the header, in file order, as records read them: the
  // line and the cells up to the last non-empty one; next_short_ is the
  // first whose line has not been read past.
  std::vector<std::pair<int, int>> short_rows_;
  size_t next_short_ = 0;
  // The short row at `line`, or null.
  const std::pair<int, int>* ShortRow(int line);
  // The cells of the row being read that did not read as their columns.
  struct FailedCell {
    int column;
    bool typed;        // a type failure (else an unknown word)
    std::string text;  // a type failure's text
  };
  int failed_line_ = 0;
  std::vector<FailedCell> failed_cells_;
  void NoteFailedCell(int line, int column, bool typed, std::string_view text);
  // The finding of a line at `line` (0: none) about `detail`'s cell.
  Finding Locate(Severity severity, int line, CellDetail detail) const;
  bool ReadsAsColumn(int column, std::string_view text) const;
};

// What the rows of a converted table say that the builder does not take,
// told in `warnings` while they are written for the converter.
// A row with no name in its first column and `written` cells up to its last
// written one: it has cells when there are more than that first.
void WarnNamelessRow(TableWarnings& warnings, int line, size_t written);
// Cells in quotation marks, as a spreadsheet quotes them on export, under
// the first `columns` columns.
void WarnQuotedCells(TableWarnings& warnings, int line, std::span<const std::string_view> cells,
                     size_t columns);
// Rows in `rest`, the text after the empty line at `end_line` that ended the
// table.
void WarnRowsAfterTheEnd(TableWarnings& warnings, int end_line, std::string_view rest);

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_TABLE_WARNINGS_H_
