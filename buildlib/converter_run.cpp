#include "buildlib/converter_run.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "buildlib/ini_text.h"
#include "buildlib/table_cells.h"
#include "buildlib/table_warnings.h"
#include "platform/paths.h"
#include "platform/private_file.h"
#include "platform/system_file.h"

namespace buildlib {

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
  std::string ini_name;
  int error = 0;
  std::FILE* out = platform::CreatePrivateFile(
      std::string(platform::kCurrentDirectoryPrefix) + "tempreg-", ".ini", &ini_name, &error);
  if (out == nullptr) {
    run.ReportError("Can't create the converter's input file in the current directory: %s.\n",
                platform::ErrorText(error).c_str());
    return 0;
  }
  temp_base_name_ = ini_name.substr(0, ini_name.size() - 4);
  run_ = &run;
  run.BeginConversion(temp_base_name_);
  const uint64_t max_ini_size = IniText::MaxSizeFor(file.size());
  IniText ini(out);
  std::vector<std::string> cells;
  rows->Clear();
  for (std::string line = file.ReadLine(); !line.empty(); line = file.ReadLine()) {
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
      std::fclose(out);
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
  ini.Flush();
  bool written = !std::ferror(out);
  written = (std::fclose(out) == 0) && written;
  if (!written) {
    run.ReportError("Can't write the converter's input file \"%s\": %s.\n", ini_name.c_str(),
                std::strerror(errno));
    RemoveTempFiles(KeepRegistry::kNo);
    return 0;
  }
  if (!converter.Convert(run, ini_name, file.file_name())) {
    RemoveTempFiles(KeepRegistry::kNo);
    return 0;
  }
  return 1;
}

void ConverterRun::RemoveTempFiles(KeepRegistry keep) {
  if (temp_base_name_.empty()) return;
  run_->EndConversion(keep);
  temp_base_name_.clear();
}

}  // namespace buildlib
