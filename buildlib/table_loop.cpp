#include "buildlib/table_loop.h"

#include <cstdio>

#include "buildlib/report_error.h"
#include "buildlib/table_warnings.h"

namespace buildlib {

namespace {

int failed_tables = 0;

// A table that is there but gave no records: the run goes on to report the
// other tables, and then must not replace the database with an empty list.
int Failed() {
  ++failed_tables;
  return 0;
}

}  // namespace

int FailedTables() { return failed_tables; }

int OpenTable(const TableSpec& table, TableFile* file) {
  std::printf("%s", table.title);
  if (!file->Load(table.file_name)) return file->exists() ? Failed() : 0;
  if (table.header == HeaderKind::kOneRow) {
    if (!file->ReadHeader()) return Failed();
  } else if (!file->ReadGroupedHeader()) {
    return Failed();
  }
  return 1;
}

int BuildTable(const TableSpec& table, FunctionRef<void(const Row&)> each_row,
               FunctionRef<void(size_t)> begin_rows) {
  TableFile file;
  TableWarnings warnings(table.file_name);
  if (!OpenTable(table, &file)) return 0;
  warnings.SetHeader(file.column_names(), file.header_line());
  file.set_warnings(&warnings);
  if (!file.ConvertToRegistry()) return Failed();
  {
    CFileRegistry registry;
    if (!registry.Open(file.RegistryFileName())) {
      ReportError("The converter left no readable registry file for \"%s\".\n", table.file_name);
      return Failed();
    }
    std::vector<CFileRegistry::Section> sections;
    std::vector<int> lines;
    file.GetSortedSections(registry, &sections, &lines);
    if (begin_rows) begin_rows(sections.size());
    for (size_t i = 0; i < sections.size(); ++i) {
      if (sections[i].name().empty()) continue;
      std::printf(".");
      each_row(Row(registry, sections[i], &warnings, lines[i], table.file_name));
    }
  }
  // Warnings go to standard error, progress to standard output: the table's
  // dots are complete before its summary lines.
  std::fflush(stdout);
  warnings.Finish();
  // The registry file of the last table stays behind after the run.
  file.RemoveTempFiles(TableFile::KeepRegistry::kYes);
  std::printf("\n");
  return 1;
}

}  // namespace buildlib
