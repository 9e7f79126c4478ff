#include "buildlib/table_loop.h"

#include <cstdio>

#include "buildlib/table_warnings.h"

namespace buildlib {

int OpenTable(RunContext& run, const TableSpec& table, TableFile* file) {
  std::printf("%s", table.title);
  // A table that is there but gave no records: the run goes on to report the
  // other tables, and then must not replace the database with an empty list.
  if (!file->Load(table.file_name)) return file->exists() ? run.TableFailed() : 0;
  if (table.header == HeaderKind::kOneRow) {
    if (!file->ReadHeader()) return run.TableFailed();
  } else if (!file->ReadGroupedHeader()) {
    return run.TableFailed();
  }
  return 1;
}

int BuildTable(RunContext& run, const TableSpec& table, FunctionRef<void(const Row&)> each_row,
               FunctionRef<void(size_t)> begin_rows) {
  TableFile file;
  TableWarnings warnings(table.file_name, run);
  if (!OpenTable(run, table, &file)) return 0;
  warnings.SetHeader(file.column_names(), file.header_line());
  file.set_warnings(&warnings);
  if (!file.ConvertToRegistry(run)) return run.TableFailed();
  {
    CFileRegistry registry;
    if (!registry.Open(file.RegistryFileName())) {
      if (!registry.open_error().empty()) run.ReportError("%s", registry.open_error().c_str());
      run.ReportError("The converter left no readable registry file for \"%s\".\n",
                      table.file_name);
      return run.TableFailed();
    }
    std::vector<CFileRegistry::Section> sections;
    std::vector<int> lines;
    file.GetSortedSections(registry, &sections, &lines);
    file.WarnRepeatedNames(sections.size());
    if (begin_rows) begin_rows(sections.size());
    for (size_t i = 0; i < sections.size(); ++i) {
      if (sections[i].name().empty()) continue;
      std::printf(".");
      each_row(Row(run, registry, sections[i], &warnings, lines[i], table.file_name));
      // The run ends at this row: the frame says so and cleans up.
      if (run.stopped()) return 0;
    }
  }

  // The registry file of the last table stays behind after the run.
  file.RemoveTempFiles(TableFile::KeepRegistry::kYes);
  std::printf("\n");
  // Warnings go to standard error, progress to standard output: the table's
  // line is complete before its summary lines.
  std::fflush(stdout);
  warnings.Finish();
  return 1;
}

}  // namespace buildlib
