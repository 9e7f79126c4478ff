#include "buildlib/converter_run.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "buildlib/ini_text.h"
#include "buildlib/table_cells.h"
#include "buildlib/table_warnings.h"

namespace buildlib {

namespace {

// At most the size of the INI text of `rest`: every row's name twice, its
// cells, each column's name with '=' and a line break, and the lines of its
// section and its SortOrderID. Reserved at once, the text is never moved.
// Past this the text grows as it is written instead (far beyond any table's
// needs, but a system may refuse to set aside that much at once).
constexpr uint64_t kLargestReserve = uint64_t{256} << 20;

uint64_t IniTextSizeBound(std::string_view rest, const std::vector<std::string>& column_names) {
  uint64_t per_row = 48;
  for (const std::string& name : column_names) per_row += name.size() + 2;
  const uint64_t lines = static_cast<uint64_t>(std::count(rest.begin(), rest.end(), '\n')) + 1;
  return 2 * uint64_t{rest.size()} + lines * per_row;
}

}  // namespace

ConverterRun::~ConverterRun() { RemoveTempFiles(KeepRegistry::kNo); }

int ConverterRun::Convert(RunContext& run, TableFile& file, const TableHeader& header, Converter& converter,
                          RegistryRows* rows, TableWarnings* warnings) {
  const std::vector<std::string>& column_names = header.column_names;
  for (size_t i = 0; i < column_names.size(); ++i) {
    if (column_names[i].size() > kMaxColumnName) {
      run.ReportError("The table \"%s\" names its column %zu with %zu bytes; a column name holds at "
                  "most 65535.\n",
                  file.file_name().c_str(), i + 1, column_names[i].size());
      // The name itself is too long to show: the column is named by letter.
      if (warnings != nullptr) {
        warnings->EmitError(header.line, "column " + ColumnLetters(static_cast<int>(i)) +
                                             ": its name is " + std::to_string(column_names[i].size()) +
                                             " bytes long; a column name holds at most " +
                                             std::to_string(kMaxColumnName));
      }
      return 0;
    }
  }
  run_ = &run;
  run.BeginConversion(file.file_name());
  const uint64_t max_ini_size = IniText::MaxSizeFor(file.size());
  platform::LargeBuffer ini_text;
  ini_text.reserve(static_cast<size_t>(
      std::min({IniTextSizeBound(file.rest(), column_names), max_ini_size, kLargestReserve})));
  IniText ini(&ini_text);
  std::vector<std::string_view> cells;
  rows->Clear();
  std::string_view line;
  while (file.NextLine(&line) && !line.empty()) {
    SplitCells(line, &cells);
    if (cells[0].empty()) {
      // Rows without a name are not records.
      if (warnings != nullptr) WarnNamelessRow(*warnings, file.line_number(), cells);
      continue;
    }
    if (warnings != nullptr) {
      WarnQuotedCells(*warnings, file.line_number(), cells, column_names.size());
      warnings->CheckRowWidth(file.line_number(), cells);
    }
    rows->Add(file.line_number(), cells[0]);
    ini.WriteRow(column_names, &cells);
    if (ini.size() > max_ini_size) {
      run.ReportError("The table \"%s\" would make a converter input of more than %llu bytes from "
                  "%zu bytes of table (its column names repeat in every row): stopped at line "
                  "%d. Shorten the column names.\n",
                  file.file_name().c_str(), static_cast<unsigned long long>(max_ini_size),
                  file.size(), file.line_number());
      RemoveTempFiles(KeepRegistry::kNo);
      return 0;
    }
  }
  // The table ended at an empty line: say so when rows follow it.
  if (warnings != nullptr) WarnRowsAfterTheEnd(*warnings, file.line_number(), file.rest());
  if (!converter.Convert(run, ini_text.view(), file.file_name(), &run.registry())) {
    RemoveTempFiles(KeepRegistry::kNo);
    return 0;
  }
  run.RegistryConverted();
  return 1;
}

void ConverterRun::RemoveTempFiles(KeepRegistry keep) {
  if (run_ == nullptr) return;
  run_->EndConversion(keep);
  run_ = nullptr;
}

}  // namespace buildlib
