#include "buildlib/table_warnings.h"

#include <algorithm>
#include <climits>

#include "buildlib/number_text.h"
#include "buildlib/run_context.h"
#include "buildlib/table_row.h"

namespace buildlib {

namespace {

std::string Folded(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

// Edits (insert, delete, replace, swap two neighbours) from a to b.
size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                          d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

}  // namespace

std::string ColumnLetters(int index) {
  std::string letters;
  for (int n = index + 1; n > 0; n = (n - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  }
  return letters;
}

bool LooksLikeMisspelling(std::string_view written, std::string_view meant) {
  if (written.empty() || meant.empty() || written[0] != meant[0]) return false;
  return EditDistance(written, meant) <= std::max<size_t>(1, meant.size() / 4);
}

namespace {

// Missing columns named in full before the rest are counted.
constexpr int kMissingColumnsNamed = 8;

// Whether a cell's text reads as `type` (the getters' spellings).
bool ReadsAs(CellType type, std::string_view text) {
  switch (type) {
    case CellType::kInt:
    case CellType::kByte:
    case CellType::kReal:
      return ParseNumber(text).kind != ParsedNumber::Kind::kNone;
    case CellType::kIntList:
    case CellType::kRealList:
      return ForEachListPiece(
          text, [](std::string_view piece) { return ParseNumber(piece).kind != ParsedNumber::Kind::kNone; });
    case CellType::kText:
    case CellType::kTextList:
      return true;
  }
  return true;
}

const char* Expected(CellType type) {
  switch (type) {
    case CellType::kIntList:
    case CellType::kRealList:
      return "is not a list of numbers";
    default:
      return "is not a number";
  }
}

}  // namespace

bool TableWarnings::CellReadsAs(CellType type, std::string_view text) {
  return ReadsAs(type, text);
}

void TableWarnings::SetHeader(const std::vector<std::string>& column_names, int line, size_t more_columns,
                              const std::string& more_name) {
  columns_ = column_names;
  more_columns_ = more_columns;
  more_name_ = more_columns > 0 ? more_name : std::string();
  header_line_ = line;
  column_index_.clear();
  named_width_ = 0;
  // The columns after columns_ share one name: the first of them stands for
  // all in what is kept per column (a name finds its first column).
  const size_t kept = columns_.size() + (more_columns_ > 0 ? 1 : 0);
  for (size_t i = 0; i < kept; ++i) {
    column_index_.emplace(Folded(ColumnName(i)), static_cast<int>(i));
    if (!ColumnName(i).empty()) named_width_ = static_cast<int>(i) + 1;
  }
  if (!more_name_.empty()) named_width_ = static_cast<int>(column_count());
  column_types_.assign(kept, 0);
}

int TableWarnings::ColumnIndex(std::string_view key) const {
  auto found = column_index_.find(Folded(key));
  return found == column_index_.end() ? -1 : found->second;
}

std::string TableWarnings::ColumnLabel(int column) const {
  if (column < 0 || static_cast<size_t>(column) >= column_count()) return "a column";
  return "column " + ColumnLetters(column) + " \"" + ColumnName(static_cast<size_t>(column)) + "\"";
}

std::unique_ptr<TableWarnings> TableWarnings::ForLaterRows(const TableWarnings& table, RunContext& run) {
  auto later = std::make_unique<TableWarnings>(table.file_name_, run);
  later->keeps_ = true;
  later->header_line_ = table.header_line_;
  later->columns_ = table.columns_;
  later->more_columns_ = table.more_columns_;
  later->more_name_ = table.more_name_;
  later->column_index_ = table.column_index_;
  later->named_width_ = table.named_width_;
  later->column_types_ = table.column_types_;
  later->short_rows_ = table.short_rows_;
  return later;
}

void TableWarnings::TellKept(const KeptWarning& kept) {
  if (Count(kept.kind, kept.column) && kept.shown) Emit(kept.line, kept.text, kept.detail);
}

Finding TableWarnings::Locate(Severity severity, int line, CellDetail detail) const {
  Finding finding(severity, file_name_, line);
  if (detail.column >= 0 && static_cast<size_t>(detail.column) < column_count()) {
    finding.column = ColumnLetters(detail.column);
    finding.header = ColumnName(static_cast<size_t>(detail.column));
  }
  finding.word = std::move(detail.word);
  finding.suggestion = std::move(detail.suggestion);
  return finding;
}

void TableWarnings::Emit(int line, const std::string& text, CellDetail detail) {
  has_findings_ = true;
  if (keeps_) {
    if (!kept_.empty() && !kept_.back().shown) {
      kept_.back().shown = true;
      kept_.back().line = line;
      kept_.back().text = text;
      kept_.back().detail = std::move(detail);
    } else {
      // Only counted warnings are emitted: one told with no count before it
      // has no place to be kept in.
      needs_reading_again_ = true;
    }
    return;
  }
  if (!run_->ShowsWarnings()) return;
  std::string where = file_name_;
  if (line > 0) where += ":" + std::to_string(line);
  met_.push_back({line, Locate(Severity::kWarning, line, std::move(detail)), where + ": warning: " + text + "\n"});
  run_->CountWarning(warnings_++ == 0);
}

bool TableWarnings::Count(std::string_view kind, int column) {
  has_findings_ = true;
  if (keeps_) {
    // Whether it is shown is known only when it is told; its text is made.
    kept_.push_back(KeptWarning{row_, std::string(kind), column, false, 0, {}, {}});
    return true;
  }
  int& count = kind_counts_[{std::string(kind), column}];
  return ++count <= kShownPerKind;
}

void TableWarnings::EmitError(int line, const std::string& text, CellDetail detail) {
  has_findings_ = true;
  // An error is told in its turn, beside the run's own line about it.
  if (keeps_) needs_reading_again_ = true;
  run_->sink().TellLocated(Locate(Severity::kError, line, std::move(detail)),
                     file_name_ + ":" + std::to_string(line) + ": error: " + text + "\n");
}

void TableWarnings::Warn(int line, int column, std::string_view kind, const std::string& text,
                         CellDetail detail) {
  if (Count(kind, column)) Emit(line, text, std::move(detail));
}

void TableWarnings::NoteRead(std::string_view key, CellType type, std::string default_text) {
  reads_.push_back({std::string(key), type, default_text});
  const int column = ColumnIndex(key);
  if (column >= 0) column_types_[column] |= static_cast<uint8_t>(1u << static_cast<int>(type));
  // Keys differing only in letter case name one registry value.
  const std::string folded = Folded(key);
  for (const auto& [read_key, unused] : read_keys_) {
    if (Folded(read_key) == folded) return;
  }
  read_keys_.emplace_back(std::string(key), std::move(default_text));
}

void TableWarnings::TakeReadsOf(const TableWarnings& later_rows) {
  for (const Read& read : later_rows.reads_) {
    if (FirstRead(read.key)) NoteRead(read.key, read.type, read.default_text);
  }
}

void TableWarnings::CheckCell(int line, std::string_view key, CellType type,
                              std::string_view text, const std::string& default_text) {
  if (ReadsAs(type, text)) return;
  const int column = ColumnIndex(key);
  NoteFailedCell(line, column, true, text);
  // Past the first few of a column only counted: the text is not made.
  if (!Count("type", column)) return;
  Emit(line,
       ColumnLabel(column) + ": \"" + std::string(text) + "\" " + Expected(type) + "; " + default_text +
           " was used",
       CellDetail(column, std::string(text)));
}

void TableWarnings::TellMet() {
  // Line 0 (the flood counts) goes last; the header's lines come before
  // every row's.
  const auto rank = [](const Met& met) { return met.line == 0 ? INT_MAX : met.line; };
  std::stable_sort(met_.begin(), met_.end(), [&](const Met& a, const Met& b) { return rank(a) < rank(b); });
  for (Met& met : met_) run_->sink().Tell(std::move(met.finding), met.printed);
  met_.clear();
}

void TableWarnings::Finish() {
  // A table without rows told nothing of the columns its records read.
  if (read_keys_.empty()) {
    columns_.clear();
    more_columns_ = 0;
    more_name_.clear();
  }
  // Columns some record reads that the header lacks: every row took the default.
  // A key finds the first of the columns after columns_, not the others.
  std::vector<bool> read(columns_.size() + (more_columns_ > 0 ? 1 : 0), false);
  std::string missing;
  int missing_count = 0;
  for (const auto& [key, default_text] : read_keys_) {
    int column = ColumnIndex(key);
    if (column >= 0) {
      read[column] = true;
      continue;
    }
    if (missing_count < kMissingColumnsNamed) {
      missing += (missing_count == 0 ? "" : ", ") + ("\"" + key + "\" (" + default_text + ")");
    }
    ++missing_count;
  }
  if (missing_count > kMissingColumnsNamed) {
    missing += " and " + std::to_string(missing_count - kMissingColumnsNamed) + " more";
  }
  if (missing_count == 1) {
    Emit(header_line_, "the header has no column " + missing + "; every row takes that default");
  } else if (missing_count > 1) {
    Emit(header_line_, "the header lacks " + std::to_string(missing_count) +
                           " columns; every row takes their defaults: " + missing);
  }
  // Header columns nobody reads (the first names the rows and is always taken).
  // Unnamed columns after columns_ say nothing, so they are not walked.
  const size_t named_columns = more_name_.empty() ? columns_.size() : column_count();
  for (size_t i = 1; i < named_columns; ++i) {
    const std::string& name = ColumnName(i);
    if ((i < read.size() && read[i]) || name.empty()) continue;
    std::string text = ColumnLabel(static_cast<int>(i)) + " is not read by this builder";
    CellDetail detail(static_cast<int>(i));
    const std::string folded = Folded(name);
    for (const auto& [key, unused] : read_keys_) {
      // Only a column the header lacks can be what was meant.
      if (ColumnIndex(key) < 0 && LooksLikeMisspelling(folded, Folded(key))) {
        text += "; did you mean \"" + key + "\"?";
        detail.word = name;
        detail.suggestion = key;
        break;
      }
    }
    Emit(header_line_, text, std::move(detail));
  }
  for (const auto& [kind_column, count] : kind_counts_) {
    if (count <= kShownPerKind) continue;
    // Warnings about whole rows have no column to name.
    const int column = kind_column.second;
    const bool named = column >= 0 && static_cast<size_t>(column) < column_count();
    Emit(0,
         (named ? ColumnLabel(column) + ": " : std::string()) + std::to_string(count - kShownPerKind) +
             " more rows like the ones above",
         CellDetail(named ? column : -1));
  }
  TellMet();
}

void TableWarnings::CheckRowWidth(int line, size_t written_cells) {
  // Empty cells past the header are what a spreadsheet writes for a wider
  // sheet: only cells up to the last one written count.
  const int written = static_cast<int>(written_cells);
  if (written < named_width_) {
    short_rows_.emplace_back(line, written);
    return;
  }
  if (written == named_width_) return;
  const int extra = written - named_width_;
  std::string text = "the row has " + std::to_string(written) + " cells and the header " +
                     std::to_string(named_width_) + (named_width_ == 1 ? " column" : " columns");
  if (extra == 1) {
    text += "; its cell in column " + ColumnLetters(named_width_) + " is read by no column";
  } else {
    text += "; its cells in columns " + ColumnLetters(named_width_) + " to " +
            ColumnLetters(written - 1) + " are read by no column";
  }
  Warn(line, -1, "extra cells", text);
}

void TableWarnings::NoteUnknownWord(int line, int column) {
  NoteFailedCell(line, column, false, {});
}

const std::pair<int, int>* TableWarnings::ShortRow(int line) {
  while (next_short_ < short_rows_.size() && short_rows_[next_short_].first < line) ++next_short_;
  if (next_short_ < short_rows_.size() && short_rows_[next_short_].first == line) {
    return &short_rows_[next_short_];
  }
  return nullptr;
}

void TableWarnings::NoteFailedCell(int line, int column, bool typed, std::string_view text) {
  if (column < 0 || ShortRow(line) == nullptr) return;
  if (line != failed_line_) {
    failed_cells_.clear();
    failed_line_ = line;
  }
  failed_cells_.push_back({column, typed, std::string(text)});
}

bool TableWarnings::ReadsAsColumn(int column, std::string_view text) const {
  if (column < 0 || static_cast<size_t>(column) >= column_types_.size()) return true;
  for (int type = 0; type <= static_cast<int>(CellType::kTextList); ++type) {
    if ((column_types_[column] & (1u << type)) != 0 &&
        !ReadsAs(static_cast<CellType>(type), text)) {
      return false;
    }
  }
  return true;
}

void TableWarnings::FinishRow(int line) {
  const std::pair<int, int>* short_row = ShortRow(line);
  if (short_row == nullptr || line != failed_line_) return;
  if (keeps_) {
    // Whether the cells look shifted depends on how every row before this
    // one read the columns.
    needs_reading_again_ = true;
    return;
  }
  const int written = short_row->second;
  std::vector<FailedCell> failed = std::move(failed_cells_);
  failed_cells_.clear();
  // One bad cell is a typo; a dropped cell moves every cell after it, so
  // several fail, and each would read as the column it was meant for.
  std::vector<int> columns;
  bool typed = false;
  for (const FailedCell& cell : failed) {
    if (cell.typed && !ReadsAsColumn(cell.column + 1, cell.text)) return;
    typed = typed || cell.typed;
    if (std::find(columns.begin(), columns.end(), cell.column) == columns.end()) {
      columns.push_back(cell.column);
    }
  }
  if (!typed || columns.size() < 2) return;
  const int first = *std::min_element(columns.begin(), columns.end());
  Warn(line, -1, "shifted",
       "the row has " + std::to_string(written) + " cells and the header " +
           std::to_string(named_width_) + " columns, and its cells from " + ColumnLabel(first) +
           " on do not read as their columns: they look shifted left, as if a cell at or before it "
           "were missing");
}

void WarnNamelessRow(TableWarnings& warnings, int line, size_t written) {
  if (written > 1) {
    warnings.Warn(line, 0, "nameless", "the row has cells but no name in its first column; it is not read",
                  CellDetail(0));
  }
}

void WarnQuotedCells(TableWarnings& warnings, int line, std::span<const std::string_view> cells,
                     size_t columns) {
  for (size_t i = 0; i < cells.size() && i < columns; ++i) {
    const std::string_view cell = cells[i];
    if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') {
      warnings.Warn(line, static_cast<int>(i), "quoted",
                    warnings.ColumnLabel(static_cast<int>(i)) + ": the cell " + std::string(cell) +
                        " is in quotation marks, which a spreadsheet adds on export; run "
                        "tabscrub on the table to remove them",
                    CellDetail(static_cast<int>(i), std::string(cell),
                               std::string(cell.substr(1, cell.size() - 2))));
    }
  }
}

void WarnRowsAfterTheEnd(TableWarnings& warnings, int end_line, std::string_view rest) {
  int rows = 0;
  for (size_t pos = 0; pos < rest.size();) {
    size_t end = std::min(rest.find('\n', pos), rest.size());
    const std::string_view line = rest.substr(pos, end - pos);
    if (line.find_first_not_of(" \t\r\v\f") != std::string_view::npos) ++rows;
    pos = end + 1;
  }
  if (rows > 0) {
    warnings.Warn(end_line, -1, "end",
                  "the empty line ends the table; the " + std::to_string(rows) +
                      (rows == 1 ? " row after it is" : " rows after it are") + " not read");
  }
}

}  // namespace buildlib
