/*
 * Convert checks the column name lengths, begins a conversion on the run, and splits each table
 * row into cells for a TableSections. It then asks the converter to place the sections, or else to
 * convert them into the run's registry bytes. run_ marks a conversion that was begun and not yet
 * ended: RemoveTempFiles ends it once, and the destructor ends any left over without keeping it.
 */
#include "buildlib/converter_run.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "buildlib/table_cells.h"
#include "buildlib/table_sections.h"
#include "buildlib/table_warnings.h"

namespace buildlib {

ConverterRun::~ConverterRun() { RemoveTempFiles(KeepRegistry::kNo); }

int ConverterRun::Convert(RunContext& run, TableFile& file, const TableHeader& header, Converter& converter,
                          RegistryRows* rows, TableWarnings* warnings,
                          std::unique_ptr<PlacedTable>* placing) {
  // The columns after column_names share one name: its first column stands for them.
  const size_t checked = header.column_names.size() + (header.more_columns > 0 ? 1 : 0);
  // With 3 named columns and more_columns > 0, checked is 4, and index 3 stands for all the extra
  // columns.
  for (size_t i = 0; i < checked; ++i) {
    const std::string& name = header.ColumnName(i);
    if (name.size() > kMaxColumnName) {
      run.ReportErrorToLocate("The table \"%s\" names its column %zu with %zu bytes; a column name holds at "
                  "most 65535.\n",
                  file.file_name().c_str(), i + 1, name.size());
      // The name itself is too long to show: the column is named by letter.
      if (warnings != nullptr) {
        warnings->EmitError(header.line, "column " + ColumnLetters(static_cast<int>(i)) +
                                             ": its name is " + std::to_string(name.size()) +
                                             " bytes long; a column name holds at most " +
                                             std::to_string(kMaxColumnName));
      }
      // This return comes before run_ is set, so no conversion was begun and nothing needs ending.
      return 0;
    }
  }
  run_ = &run;
  run.BeginConversion(file.file_name());
  const uint64_t max_ini_size = TableSections::MaxSizeFor(file.size());
  // Rows that may be placed are kept with their table.
  std::optional<TableSections> own_sections;
  // With a placing table, the sections live in that table, so they outlive this call once placed;
  // otherwise they are local and are gone on return.
  std::optional<TableSections>& kept =
      placing != nullptr && *placing != nullptr ? (*placing)->sections : own_sections;
  TableSections& sections = kept.emplace(header);
  std::vector<std::string_view> cells;
  rows->Clear();
  std::string_view line;
  // Reading stops at end of file or at the first empty line, which ends the table.
  while (file.NextLine(&line) && !line.empty()) {
    // Cells past the header's columns are read by no column: only their
    // count is kept, for the width warning.
    const size_t written = SplitRowCells(line, &cells, header.column_count()).written;
    // A row is keyed by its first cell; a row whose first cell is empty is skipped but still
    // warned about.
    if (cells[0].empty()) {
      // Rows without a name are not records.
      if (warnings != nullptr) WarnNamelessRow(*warnings, file.line_number(), written);
      continue;
    }
    if (warnings != nullptr) {
      WarnQuotedCells(*warnings, file.line_number(), cells, header.column_count());
      warnings->CheckRowWidth(file.line_number(), written);
    }
    rows->Add(file.line_number(), cells[0]);
    sections.Add(line, cells);
    if (sections.text_size() > max_ini_size) {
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
  // Only a call that supplied a placing table may place its sections.
  if (&kept != &own_sections) {
    switch (converter.PlaceSections(run, sections, file.file_name(), &(*placing)->registry)) {
      case Converter::Placing::kPlaced:
        // placed_ is taken before the unique_ptr moves to the run, which then owns the table.
        placed_ = placing->get();
        run.RegistryPlaced(std::move(*placing));
        return 1;
      case Converter::Placing::kFailed:
        RemoveTempFiles(KeepRegistry::kNo);
        return 0;
      case Converter::Placing::kBytesOnly:
        break;
    }
  }
  if (!converter.ConvertSections(run, sections, file.file_name(), &run.registry())) {
    RemoveTempFiles(KeepRegistry::kNo);
    return 0;
  }
  run.RegistryConverted();
  return 1;
}

void ConverterRun::MoveTo(RunContext& run) {
  // Nothing moves unless a placed conversion is still open on a different run.
  if (run_ == nullptr || placed_ == nullptr || run_ == &run) return;
  // The placed registry is first taken from the old run. The conversion there is then ended
  // without keeping it, and begun again in `run` under the same file name.
  std::unique_ptr<PlacedRegistry> placed = run_->TakePlacedRegistry();
  run_->EndConversion(KeepRegistry::kNo);
  run_ = &run;
  run.BeginConversion(placed_->file.file_name());
  run.RegistryPlaced(std::move(placed));
}

void ConverterRun::RemoveTempFiles(KeepRegistry keep) {
  if (run_ == nullptr) return;
  run_->EndConversion(keep);
  run_ = nullptr;
}

}  // namespace buildlib
