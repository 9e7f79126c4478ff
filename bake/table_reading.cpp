// The table reading of the reference check, on the build library's own
// reader (buildlib/table_file.h: loading, header rows, cells), its column
// labels (buildlib/table_warnings.h) and its list and word helpers.
#include "bake/table_reading.h"


#include "buildlib/game_vocabulary.h"
#include "buildlib/number_text.h"
#include "buildlib/run_context.h"
#include "buildlib/table_cells.h"
#include "buildlib/table_file.h"
#include "buildlib/table_header.h"
#include "buildlib/table_warnings.h"
#include "platform/child_process.h"
#include "platform/whole_file.h"
#include "platform/system_file.h"

namespace bake {

namespace {

// The cell as the converter takes it: trailing '%' removed.
std::string ConvertedCell(std::string cell) {
  while (!cell.empty() && cell.back() == '%') cell.pop_back();
  return cell;
}

// Every cell of a line, as written (direct and stream tables keep their bytes).
std::vector<std::string> CutAtTabs(std::string_view line) {
  std::vector<std::string> cells;
  size_t start = 0;
  for (;;) {
    const size_t end = line.find('\t', start);
    if (end == std::string_view::npos) {
      cells.emplace_back(line.substr(start));
      return cells;
    }
    cells.emplace_back(line.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

int TableContent::ColumnIndex(std::string_view key) const {
  int found = -1;
  for (size_t i = 0; i < column_names.size(); ++i) {
    const bool same = exact_keys ? column_names[i] == key : Lowered(column_names[i]) == Lowered(key);
    // Stream tables: a name that occurs twice means its later column.
    if (same) {
      found = static_cast<int>(i);
      if (!exact_keys) break;
    }
  }
  return found;
}

std::string TableContent::ColumnLabel(int column) const {
  buildlib::RunContext run;
  buildlib::TableWarnings labels("", run);
  labels.SetHeader(column_names, 1);
  return labels.ColumnLabel(column);
}

bool LooksMisspelt(std::string_view written, std::string_view meant) {
  return buildlib::LooksLikeMisspelling(written, meant);
}

std::string Lowered(std::string_view text) { return buildlib::ToLowerAscii(text); }

std::vector<std::string> ListPieces(std::string_view cell) {
  std::vector<std::string> pieces;
  for (std::string_view piece : buildlib::SplitListText(cell)) pieces.emplace_back(piece);
  return pieces;
}

TableContent ReadTableFile(const std::string& path, TableShape shape, int skip_lines) {
  TableContent table;
  std::string bytes;
  int error = 0;
  if (!platform::ReadSharedFile(path, &bytes, &error)) {
    table.exists = !platform::IsFileNotFound(error);
    return table;
  }
  table.exists = true;
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return table;  // UTF-16
  table.readable = true;

  if (shape == TableShape::kStreamTable || shape == TableShape::kDirectTable) {
    // Read with the rules of the builder's own reader: a stream table's lines
    // end at each line feed, a direct table knows no blank lines; the row's
    // number is the file's own line.
    const bool direct = shape == TableShape::kDirectTable;
    std::string_view text = bytes;
    // A direct table keeps a byte-order mark in its header, which its builder
    // never reads by name; the check does, so the mark goes.
    if (direct && text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    buildlib::TableFile file;
    file.Take(path, text, direct ? buildlib::kDirectTableFile : buildlib::kStreamTableFile);
    table.exact_keys = !direct;
    for (int n = 0; n < skip_lines; ++n) file.SkipLine();
    std::string_view line;
    auto next_line = [&] {
      if (!file.NextLine(&line)) return false;
      // The stream table reader drops the carriage return of a CR LF.
      if (!direct && line.ends_with('\r')) line.remove_suffix(1);
      return true;
    };
    if (next_line()) table.column_names = CutAtTabs(line);
    while (next_line()) {
      if (line.empty()) continue;
      TableRow row{file.file_line(), CutAtTabs(line)};
      if (!row.cells[0].empty()) table.rows.push_back(std::move(row));
    }
    return table;
  }

  // The converted tables, read by the build library's reader.
  buildlib::TableFile file;
  if (!file.Load(path)) {
    table.readable = false;
    return table;
  }
  buildlib::TableHeader header;
  buildlib::ReadHeader(file,
                       shape == TableShape::kOneRowHeader ? buildlib::HeaderKind::kOneRow
                                                          : buildlib::HeaderKind::kTwoRow,
                       &header);
  table.column_names = header.column_names;
  int line = header.line;
  std::vector<std::string> cells;
  if (shape == TableShape::kHitLocationGroups) {
    // Groups of three lines, until three empty ones; the first line names the type.
    for (;;) {
      bool any = false;
      TableRow first;
      for (int k = 0; k < 3; ++k) {
        const std::string text = file.ReadLine();
        any = any || !text.empty();
        buildlib::SplitCells(text, &cells);
        if (k == 0) first = TableRow{line + 1, cells};
      }
      line += 3;
      if (!any) break;
      if (!first.cells[0].empty()) table.rows.push_back(std::move(first));
    }
    return table;
  }
  // Rows until the first empty line; a row without a name is no record.
  for (std::string text = file.ReadLine(); !text.empty(); text = file.ReadLine()) {
    ++line;
    buildlib::SplitCells(text, &cells);
    if (cells[0].empty()) continue;
    TableRow row{line, {}};
    for (std::string& cell : cells) row.cells.push_back(ConvertedCell(std::move(cell)));
    table.rows.push_back(std::move(row));
  }
  return table;
}

}  // namespace bake
