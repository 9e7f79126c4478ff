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
#include "buildlib/table_text.h"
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

// Lines of a text read as a direct table: ended by LF, CR or CR LF.
std::vector<std::string_view> DirectLines(std::string_view text, std::vector<int>* numbers) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  int number = 1;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    numbers->push_back(number++);
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') {
      ++end;
    }
    start = end + 1;
  }
  return lines;
}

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
    buildlib::NormalizeTableText(&bytes);
    std::vector<int> numbers;
    std::vector<std::string_view> lines;
    if (shape == TableShape::kStreamTable) {
      // Lines end at LF; one CR before it is removed.
      size_t start = 0;
      int number = 1;
      while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string_view line(bytes.data() + start, end - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        numbers.push_back(number++);
        start = end + 1;
      }
      table.exact_keys = true;
    } else {
      lines = DirectLines(bytes, &numbers);
    }
    size_t i = 0;
    // Direct tables skip blank lines everywhere, notes before the header too.
    auto skip_blank = [&] {
      while (shape == TableShape::kDirectTable && i < lines.size() && lines[i].empty()) ++i;
    };
    for (int n = 0; n < skip_lines; ++n) {
      skip_blank();
      if (i < lines.size()) ++i;
    }
    skip_blank();
    if (i < lines.size()) table.column_names = CutAtTabs(lines[i++]);
    for (; i < lines.size(); ++i) {
      if (lines[i].empty()) continue;
      TableRow row{numbers[i], CutAtTabs(lines[i])};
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
