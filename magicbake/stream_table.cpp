/*
 * Reads a tab-separated text table through a TableFile. Open loads the text, ReadHeader rewinds
 * and maps column names to places, and ReadRow then moves row by row, splitting each line into
 * cell views. The cell readers turn a name into a place and fall back to a default. The views
 * point into the loaded text and are replaced at the next ReadRow.
 */
#include "magicbake/stream_table.h"

#include <algorithm>

#include "buildlib/c_numbers.h"
#include "buildlib/console_sink.h"

namespace magicbake {

namespace {

constexpr char kSeparator = '\t';

// An empty line gives one empty cell. "a\t\tb" gives three cells with the middle one empty, and a
// trailing tab adds an empty last cell.
void SplitAtTabs(std::string_view line, std::vector<std::string_view>* cells) {
  cells->clear();
  size_t start = 0;
  while (true) {
    size_t tab = line.find(kSeparator, start);
    if (tab == std::string_view::npos) {
      cells->push_back(line.substr(start));
      return;
    }
    cells->push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

}  // namespace

bool StreamTable::Open(buildlib::MessageSink& sink, const std::string& file_name) {
  // Drops the previous file's column map and its cell views before the new text is loaded.
  columns_.clear();
  cells_.clear();
  return file_.Load(sink, file_name, buildlib::kStreamTableFile) != 0;
}

bool StreamTable::Open(const std::string& file_name) { return Open(buildlib::ProcessConsole(), file_name); }

bool StreamTable::NextLine(std::string_view* line) {
  if (!file_.NextLine(line)) return false;
  // Only one carriage return goes, so "x\r\r" keeps one.
  if (!line->empty() && line->back() == '\r') line->remove_suffix(1);
  return true;
}

void StreamTable::ReadHeader() {
  // Rewinding lets ReadHeader be called again to start over at the first row.
  file_.Rewind();
  columns_.clear();
  cells_.clear();
  std::string_view header;
  // An empty file leaves no columns, so every lookup gives kNoColumn and every cell its default.
  if (!NextLine(&header)) return;
  std::vector<std::string_view> names;
  SplitAtTabs(header, &names);
  for (size_t i = 0; i < names.size(); ++i) columns_[std::string(names[i])] = i;
}

bool StreamTable::ReadRow() {
  std::string_view line;
  while (NextLine(&line)) {
    // An empty line is no row: blank lines and the line break at the end of
    // the file make no records.
    if (line.empty()) continue;
    SplitAtTabs(line, &cells_);
    return true;
  }
  cells_.clear();
  return false;
}

size_t StreamTable::RowsLeftAtMost() const {
  // Empty lines make no rows: a text of line breaks reserves nothing.
  size_t rows = 0;
  std::string_view rest = file_.rest();
  while (!rest.empty()) {
    // Without a further line break, find gives npos and min ends the last line at the text's size.
    const size_t end = std::min(rest.find('\n'), rest.size());
    // Matches NextLine's rule: "\r\n" counts as no row, while "x\n" or "\r\r\n" counts one.
    if (end > 1 || (end == 1 && rest[0] != '\r')) ++rows;
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return rows;
}

size_t StreamTable::ColumnPlace(std::string_view column) const {
  auto found = columns_.find(column);
  return found == columns_.end() ? kNoColumn : found->second;
}

std::string_view StreamTable::CellText(size_t place, std::string_view def) const {
  // kNoColumn is SIZE_MAX, past any row, so an unknown column falls to the default here.
  if (place >= cells_.size()) return def;
  std::string_view cell = cells_[place];
  return cell.empty() ? def : cell;
}

std::string_view StreamTable::CellText(std::string_view column, std::string_view def) const {
  return CellText(ColumnPlace(column), def);
}

int32_t StreamTable::CellInt(size_t place, int32_t def) const {
  std::string_view none;
  std::string_view cell = CellText(place, none);
  // An empty view means no cell, so a missing or empty cell gives def. "12abc" reads as 12.
  return cell.empty() ? def : buildlib::ReadCInt(cell);
}

int32_t StreamTable::CellInt(std::string_view column, int32_t def) const {
  return CellInt(ColumnPlace(column), def);
}

}  // namespace magicbake
