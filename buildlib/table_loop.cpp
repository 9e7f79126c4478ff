#include "buildlib/table_loop.h"

#include <cstdio>

#include "buildlib/column_keys.h"
#include "buildlib/converter_run.h"
#include "buildlib/linked_converter.h"
#include "buildlib/registry_rows.h"
#include "buildlib/table_warnings.h"

namespace buildlib {

int OpenTable(RunContext& run, const TableSpec& table, TableFile* file, TableHeader* header) {
  std::printf("%s", table.title);
  // A table that is there but gave no records: the run goes on to report the
  // other tables, and then must not replace the database with an empty list.
  if (!file->Load(table.file_name)) {
    return file->exists() ? run.TableFailed() : run.TableMissing(table.file_name);
  }
  if (!ReadHeader(*file, table.header, header)) return run.TableFailed();
  return 1;
}

int BuildTable(RunContext& run, const TableSpec& table, FunctionRef<void(const Row&)> each_row,
               FunctionRef<void(size_t)> begin_rows, Converter* converter) {
  TableFile file;
  TableHeader header;
  TableWarnings warnings(table.file_name, run);
  if (!OpenTable(run, table, &file, &header)) return 0;
  warnings.SetHeader(header.column_names, header.line);
  LinkedConverter linked;
  ConverterRun conversion;
  RegistryRows rows;
  if (!conversion.Convert(run, file, header, converter != nullptr ? *converter : linked, &rows,
                          &warnings)) {
    return run.TableFailed();
  }
  {
    CFileRegistry registry;
    if (!registry.OpenBytes(run.registry().view())) {
      run.ReportError("The converter left no readable registry file for \"%s\".\n",
                      table.file_name);
      return run.TableFailed();
    }
    std::vector<CFileRegistry::Section> sections;
    std::vector<int> lines;
    rows.GetSortedSections(registry, &sections, &lines);
    rows.WarnRepeatedNames(sections.size(), &warnings);
    if (begin_rows) begin_rows(sections.size());
    ColumnKeys keys;
    for (size_t i = 0; i < sections.size(); ++i) {
      if (sections[i].name().empty()) continue;
      std::printf(".");
      keys.BeginRow();
      each_row(Row(run, registry, sections[i], &warnings, lines[i], table.file_name, &keys));
      warnings.FinishRow(lines[i]);
      // The run ends at this row: the frame says so and cleans up.
      if (run.stopped()) return 0;
    }
  }

  // The registry file of the last table stays behind after the run.
  conversion.RemoveTempFiles(ConverterRun::KeepRegistry::kYes);
  std::printf("\n");
  // Warnings go to standard error, progress to standard output: the table's
  // line is complete before its summary lines.
  std::fflush(stdout);
  warnings.Finish();
  return 1;
}

}  // namespace buildlib
