#include "buildlib/table_loop.h"

#include <cstdio>

#include "buildlib/report_error.h"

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

int BuildTable(const TableSpec& table, FunctionRef<void(const Row&)> each_row,
               FunctionRef<void(size_t)> begin_rows) {
  TableFile file;
  std::printf("%s", table.title);
  if (!file.Load(table.file_name)) return file.exists() ? Failed() : 0;
  if (table.header == HeaderKind::kOneRow) {
    if (!file.ReadHeader()) return Failed();
  } else if (!file.ReadGroupedHeader()) {
    return Failed();
  }
  if (!file.ConvertToRegistry()) return Failed();
  {
    CFileRegistry registry;
    if (!registry.Open(file.RegistryFileName())) {
      ReportError("The converter left no readable registry file for \"%s\".\n", table.file_name);
      return Failed();
    }
    std::vector<CFileRegistry::Section> sections;
    file.GetSortedSections(registry, &sections);
    if (begin_rows) begin_rows(sections.size());
    for (const CFileRegistry::Section& section : sections) {
      if (section.name().empty()) continue;
      std::printf(".");
      each_row(Row(registry, section));
    }
  }
  // The registry file of the last table stays behind after the run.
  file.RemoveTempFiles(TableFile::KeepRegistry::kYes);
  std::printf("\n");
  return 1;
}

}  // namespace buildlib
