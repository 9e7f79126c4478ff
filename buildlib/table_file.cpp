#include "buildlib/table_file.h"

#include <algorithm>
#include <string>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "buildlib/number_text.h"
#include "buildlib/table_text.h"
#include "platform/console.h"
#include "platform/output_file.h"
#include "platform/paths.h"
#include "platform/private_file.h"
#include "platform/system_file.h"
#include "platform/process.h"
#include "platform/whole_file.h"

namespace buildlib {

namespace {

// The converter's program file name.
constexpr const char kConverterName[] = "hivecast";

// A cell: the bytes between two separators, white space trimmed.
std::string Trimmed(const std::string& text, size_t begin, size_t end) {
  return std::string(TrimSpace(std::string_view(text).substr(begin, end - begin)));
}

// The converter's input may grow to this multiple of the table's size, plus
// the allowance: enough for any table with names of reasonable length.
constexpr uint64_t kMaxIniGrowth = 64;
constexpr uint64_t kIniAllowance = uint64_t{16} << 20;

std::string FoldedName(const std::string& name) {
  std::string folded = name;
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

}  // namespace

TableFile::~TableFile() {
  // A conversion that did not finish leaves nothing behind.
  RemoveTempFiles(KeepRegistry::kNo);
}

int SplitCells(const std::string& text, std::vector<std::string>* cells, char separator) {
  cells->clear();
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    if (end == std::string::npos) {
      cells->push_back(Trimmed(text, start, text.size()));
      return 1;
    }
    cells->push_back(Trimmed(text, start, end));
    start = end + 1;
  }
}

int TableFile::Load(const std::string& file_name) {
  std::string text;
  int error = 0;
  file_name_ = file_name;
  exists_ = true;
  if (!platform::ReadWholeFile(file_name, &text, &error)) {
    std::printf("Can't open file \"%s\".\n", file_name.c_str());
    exists_ = error != ENOENT;
    if (exists_) {
      platform::WriteError("ERROR: Can't read the table \"" + file_name + "\": " +
                           platform::ErrorText(error) + ".\n");
    }
    return 0;
  }
  const std::string_view start(text.data(), std::min<size_t>(text.size(), 3));
  if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF")) {
    platform::WriteError("ERROR: The table \"" + file_name +
                         "\" is saved as UTF-16 (\"Unicode text\"), which the builders do not "
                         "read: save it from the spreadsheet as tab-separated text (\"Text (Tab "
                         "delimited)\") instead.\n");
    return 0;
  }
  NormalizeTableText(&text);
  text_ = std::move(text);
  cursor_ = 0;
  line_number_ = 0;
  return 1;
}

std::string TableFile::ReadLine() {
  if (cursor_ >= text_.size()) return std::string();
  ++line_number_;
  size_t end = text_.find('\n', cursor_);
  std::string line;
  if (end == std::string::npos) {
    line = text_.substr(cursor_);
    cursor_ = text_.size();
  } else {
    line = text_.substr(cursor_, end - cursor_);
    cursor_ = end + 1;
  }
  return line;
}

int TableFile::ReadHeader() {
  std::vector<std::string> cells;
  SplitCells(ReadLine(), &cells);
  column_groups_.clear();
  for (const std::string& cell : cells) column_groups_.push_back({cell, {}, 1});
  column_names_ = std::move(cells);
  header_line_ = line_number_;
  return 1;
}

int TableFile::ReadGroupedHeader() {
  std::vector<std::string> groups_line;
  SplitCells(ReadLine(), &groups_line);
  column_groups_.clear();
  // Columns before the first named group: a nameless group whose columns are
  // named by their own sub-names.
  size_t leading = 0;
  for (const std::string& cell : groups_line) {
    bool starts_group = !cell.empty() && std::isalnum(static_cast<unsigned char>(cell[0]));
    if (starts_group) {
      column_groups_.push_back({cell, {}, 1});
    } else if (column_groups_.empty()) {
      ++leading;
    } else {
      ++column_groups_.back().span;
    }
  }

  std::vector<std::string> sub_line;
  SplitCells(ReadLine(), &sub_line);
  size_t next = 0;
  auto take_sub_name = [&]() {
    return next < sub_line.size() ? sub_line[next++] : std::string();
  };

  column_names_.clear();
  for (size_t i = 0; i < leading; ++i) column_names_.push_back(take_sub_name());
  for (ColumnGroup& group : column_groups_) {
    for (int32_t i = 0; i < group.span; ++i) group.sub_names.push_back(take_sub_name());
    if (group.span == 1) {
      column_names_.push_back(group.name);
    } else {
      for (const std::string& sub : group.sub_names) column_names_.push_back(group.name + " " + sub);
    }
  }
  header_line_ = line_number_;
  return 1;
}

int TableFile::ConvertToRegistry(RunContext& context) {
  run_ = &context;
  for (size_t i = 0; i < column_names_.size(); ++i) {
    if (column_names_[i].size() > kMaxColumnName) {
      context.ReportError("The table \"%s\" names its column %zu with %zu bytes; a column name "
                          "holds at most 65535.\n",
                          file_name_.c_str(), i + 1, column_names_[i].size());
      return 0;
    }
  }
  std::string ini_name;
  int error = 0;
  std::FILE* file = platform::CreatePrivateFile(
      std::string(platform::kCurrentDirectoryPrefix) + "tempreg-", ".ini", &ini_name, &error);
  if (file == nullptr) {
    context.ReportError("Can't create the converter's input file in the current directory: %s.\n",
                        platform::ErrorText(error).c_str());
    return 0;
  }
  temp_base_name_ = ini_name.substr(0, ini_name.size() - 4);
  context.BeginConversion(temp_base_name_);
  // The INI text goes straight to the file through stdio's buffer: a large
  // table's INI text is several times the table's size. Every row repeats the
  // column names, so a table of very long names could make it unreasonably
  // large: the text is bounded by a multiple of the table's size.
  const uint64_t max_ini_size = kMaxIniGrowth * uint64_t{text_.size()} + kIniAllowance;
  uint64_t ini_size = 0;
  auto put = [file, &ini_size](const std::string& text) {
    ini_size += text.size();
    std::fwrite(text.data(), 1, text.size(), file);
  };
  std::vector<std::string> cells;
  int row_number = 0;
  row_lines_.clear();
  row_names_.clear();
  for (std::string line = ReadLine(); !line.empty(); line = ReadLine()) {
    SplitCells(line, &cells);
    if (cells[0].empty()) {
      // Rows without a name are not records.
      if (warnings_ != nullptr && std::any_of(cells.begin(), cells.end(),
                                              [](const std::string& c) { return !c.empty(); })) {
        warnings_->Warn(line_number_, 0, "nameless",
                        "the row has cells but no name in its first column; it is not read");
      }
      continue;
    }
    if (warnings_ != nullptr) WarnQuotedCells(cells);
    row_lines_.push_back(line_number_);
    row_names_.push_back(cells[0]);
    std::fputs("\n[", file);
    put(cells[0]);
    std::fputs("]\n", file);
    for (size_t i = 0; i < column_names_.size() && i < cells.size(); ++i) {
      std::string& cell = cells[i];
      // Percent cells ("50%") are stored as their number.
      while (!cell.empty() && cell.back() == '%') cell.pop_back();
      if (cell.empty()) continue;
      put(column_names_[i]);
      std::fputc('=', file);
      put(cell);
      std::fputc('\n', file);
    }
    std::fprintf(file, "SortOrderID=%d\n", row_number++);
    if (ini_size > max_ini_size) {
      std::fclose(file);
      context.ReportError("The table \"%s\" would make a converter input of more than %llu bytes "
                          "from %zu bytes of table (its column names repeat in every row): stopped "
                          "at line %d. Shorten the column names.\n",
                          file_name_.c_str(), static_cast<unsigned long long>(max_ini_size),
                          text_.size(), line_number_);
      RemoveTempFiles(KeepRegistry::kNo);
      return 0;
    }
  }
  if (warnings_ != nullptr) WarnRowsAfterTheEnd();
  bool written = !std::ferror(file);
  written = (std::fclose(file) == 0) && written;
  if (!written) {
    context.ReportError("Can't write the converter's input file \"%s\": %s.\n", ini_name.c_str(),
                        std::strerror(errno));
    RemoveTempFiles(KeepRegistry::kNo);
    return 0;
  }

  std::string converter = platform::FindProgram(kConverterName);
  if (converter.empty()) {
    context.ReportError("Can't run the converter \"%s\" on the table \"%s\": it is neither "
                        "beside this program nor on the PATH.\n",
                        kConverterName, file_name_.c_str());
    RemoveTempFiles(KeepRegistry::kNo);
    return 0;
  }
  // The converter runs without a console of its own; what it says on standard
  // error is shown only when it fails, as the reason. It names its input by
  // the private file name, which means nothing to the designer: the table's
  // name stands there instead.
  std::string said;
  platform::ProcessResult run = platform::RunHidden(converter, {ini_name}, &said);
  if (run.outcome == platform::ProcessResult::Outcome::kExited && run.exit_code == 0) return 1;
  for (size_t at = said.find(ini_name); at != std::string::npos;
       at = said.find(ini_name, at + file_name_.size())) {
    said.replace(at, ini_name.size(), file_name_);
  }
  switch (run.outcome) {
    case platform::ProcessResult::Outcome::kExited:
      context.ReportError("The converter \"%s\" failed on the table \"%s\" (exit status %d).\n%s",
                          converter.c_str(), file_name_.c_str(), run.exit_code, said.c_str());
      break;
    case platform::ProcessResult::Outcome::kSignaled:
      context.ReportError("The converter \"%s\" was ended by signal %d while converting the table "
                          "\"%s\".\n%s",
                          converter.c_str(), run.signal, file_name_.c_str(), said.c_str());
      break;
    case platform::ProcessResult::Outcome::kNotStarted:
      context.ReportError("Can't start the converter \"%s\" on the table \"%s\": %s.\n",
                          converter.c_str(), file_name_.c_str(),
                          platform::ErrorText(run.error).c_str());
      break;
  }
  RemoveTempFiles(KeepRegistry::kNo);
  return 0;
}

void TableFile::RemoveTempFiles(KeepRegistry keep) {
  if (temp_base_name_.empty()) return;
  run_->EndConversion(keep);
  temp_base_name_.clear();
}

void TableFile::WarnRepeatedNames(size_t sections) const {
  // Rows whose names differ only in letter case became one registry section,
  // the later row's cells winning. Only then are the names compared.
  if (warnings_ == nullptr || sections >= row_names_.size()) return;
  std::unordered_map<std::string, int> first_line_of_name;
  for (size_t i = 0; i < row_names_.size(); ++i) {
    auto [seen, fresh] = first_line_of_name.emplace(FoldedName(row_names_[i]), row_lines_[i]);
    if (fresh) continue;
    warnings_->Warn(row_lines_[i], 0, "repeated",
                    "row \"" + row_names_[i] + "\" repeats the name of line " +
                        std::to_string(seen->second) + "; its cells replace that row's");
  }
}

void TableFile::WarnQuotedCells(const std::vector<std::string>& cells) {
  for (size_t i = 0; i < cells.size() && i < column_names_.size(); ++i) {
    const std::string& cell = cells[i];
    if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') {
      warnings_->Warn(line_number_, static_cast<int>(i), "quoted",
                      warnings_->ColumnLabel(static_cast<int>(i)) + ": the cell " + cell +
                          " is in quotation marks, which a spreadsheet adds on export; run "
                          "tabscrub on the table to remove them");
    }
  }
}

void TableFile::WarnRowsAfterTheEnd() {
  // The table ended at an empty line: say so when rows follow it.
  const int end_line = line_number_;
  int rows = 0;
  for (size_t pos = cursor_; pos < text_.size();) {
    size_t end = std::min(text_.find('\n', pos), text_.size());
    const std::string_view line = std::string_view(text_).substr(pos, end - pos);
    if (line.find_first_not_of(" \t\r\v\f") != std::string_view::npos) ++rows;
    pos = end + 1;
  }
  if (rows > 0) {
    warnings_->Warn(end_line, -1, "end",
                    "the empty line ends the table; the " + std::to_string(rows) +
                        (rows == 1 ? " row after it is" : " rows after it are") + " not read");
  }
}

void TableFile::GetSortedSections(const CFileRegistry& registry,
                                  std::vector<CFileRegistry::Section>* sections,
                                  std::vector<int>* lines) const {
  std::vector<std::pair<int32_t, CFileRegistry::Section>> numbered;
  for (const CFileRegistry::Section& section : registry.Sections()) {
    numbered.emplace_back(registry.GetInt(section, "SortOrderID", -1), section);
  }
  // Stable, so that equal numbers keep slot order and every run gives the same file.
  std::stable_sort(numbered.begin(), numbered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  sections->clear();
  if (lines != nullptr) lines->clear();
  for (auto& entry : numbered) {
    sections->push_back(entry.second);
    if (lines != nullptr) {
      const bool known = entry.first >= 0 && static_cast<size_t>(entry.first) < row_lines_.size();
      lines->push_back(known ? row_lines_[entry.first] : 0);
    }
  }
}

}  // namespace buildlib
