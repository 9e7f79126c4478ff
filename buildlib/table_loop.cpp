#include "buildlib/table_loop.h"

#include <cstdio>

#include "buildlib/converter_process.h"
#include "buildlib/converter_run.h"
#include "buildlib/registry_rows.h"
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

int OpenTable(const TableSpec& table, TableFile* file, TableHeader* header) {
  std::printf("%s", table.title);
  if (!file->Load(table.file_name)) return file->exists() ? Failed() : 0;
  if (!ReadHeader(*file, table.header, header)) return Failed();
  return 1;
}

int BuildTable(const TableSpec& table, FunctionRef<void(const Row&)> each_row,
               FunctionRef<void(size_t)> begin_rows, Converter* converter) {
  TableFile file;
  TableHeader header;
  TableWarnings warnings(table.file_name);
  if (!OpenTable(table, &file, &header)) return 0;
  warnings.SetHeader(header.column_names, header.line);
  ConverterProcess process;
  ConverterRun run;
  RegistryRows rows;
  if (!run.Convert(file, header, converter != nullptr ? *converter : process, &rows, &warnings)) {
    return Failed();
  }
  {
    CFileRegistry registry;
    if (!registry.Open(run.RegistryFileName())) {
      ReportError("The converter left no readable registry file for \"%s\".\n", table.file_name);
      return Failed();
    }
    std::vector<CFileRegistry::Section> sections;
    std::vector<int> lines;
    rows.GetSortedSections(registry, &sections, &lines);
    rows.WarnRepeatedNames(sections.size(), &warnings);
    if (begin_rows) begin_rows(sections.size());
    for (size_t i = 0; i < sections.size(); ++i) {
      if (sections[i].name().empty()) continue;
      std::printf(".");
      each_row(Row(registry, sections[i], &warnings, lines[i], table.file_name));
    }
  }

  // The registry file of the last table stays behind after the run.
  run.RemoveTempFiles(ConverterRun::KeepRegistry::kYes);
  std::printf("\n");
  // Warnings go to standard error, progress to standard output: the table's
  // line is complete before its summary lines.
  std::fflush(stdout);
  warnings.Finish();
  return 1;
}

}  // namespace buildlib
