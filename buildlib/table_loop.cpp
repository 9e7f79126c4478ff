#include "buildlib/table_loop.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "buildlib/column_keys.h"
#include "buildlib/converter_run.h"
#include "buildlib/linked_converter.h"
#include "buildlib/placed_table.h"
#include "buildlib/table_ahead.h"
#include "buildlib/table_work.h"
#include "buildlib/table_cells.h"
#include "buildlib/registry_rows.h"
#include "buildlib/table_warnings.h"

namespace buildlib {

void TellTableRead(const char* title, size_t records) {
  std::printf("%s", title);
  static constexpr char kDots[] = "................................................................";
  for (size_t left = records; left > 0;) {
    const size_t some = std::min(left, sizeof kDots - 1);
    std::fwrite(kDots, 1, some, stdout);
    left -= some;
  }
  std::printf("\n");
}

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

namespace {

// Hands on the rows of a table whose registry was placed without its bytes,
// read from the table's cells: the rows the registry keeps (the last of each
// name), in file order, as its SortOrderIDs would put them.
int ReadPlacedRows(RunContext& run, const TableSpec& table, PlacedTable& placed, const RegistryRows& rows,
                   TableWarnings& warnings, FunctionRef<void(const Row&)> each_row,
                   FunctionRef<void(size_t)> begin_rows) {
  const hivecast::IniRegistry& registry = placed.registry;
  std::vector<uint32_t> order(registry.section_count());
  for (size_t s = 0; s < order.size(); ++s) order[s] = static_cast<uint32_t>(registry.source_index(s));
  std::sort(order.begin(), order.end());
  rows.WarnRepeatedNames(order.size(), &warnings);
  if (begin_rows) begin_rows(order.size());
  ColumnKeys keys;
  keys.SetColumns(&placed.header.column_names);
  std::vector<std::string_view> cells;
  char place[16];
  for (const uint32_t index : order) {
    placed.sections->Cells(index, &cells);
    const std::to_chars_result end = std::to_chars(place, place + sizeof place, index);
    std::printf(".");
    keys.BeginRow();
    const int line = rows.line(index);
    each_row(Row(run, cells, std::string_view(place, static_cast<size_t>(end.ptr - place)), &warnings, line,
                 table.file_name, keys));
    warnings.FinishRow(line);
    // The run ends at this row: the frame says so and cleans up.
    if (run.stopped()) return 0;
  }
  return 1;
}

// Hands on the rows of a table converted into registry bytes, read from them.
int ReadRegistryRows(RunContext& run, const TableSpec& table, const RegistryRows& rows,
                     TableWarnings& warnings, FunctionRef<void(const Row&)> each_row,
                     FunctionRef<void(size_t)> begin_rows) {
  CFileRegistry registry;
  if (!registry.OpenBytes(run.registry().view())) {
    run.ReportError("The converter left no readable registry file for \"%s\".\n", table.file_name);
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
    if (run.stopped()) return 0;
  }
  return 1;
}

// The table's work, prepared ahead (table_ahead.h) when it was, else here:
// null when the table could not be read or converted (said and counted).
std::unique_ptr<TableWork> PrepareTable(RunContext& run, const TableSpec& table, Converter* converter) {
  std::unique_ptr<TableAhead> ahead = run.TakeTableAhead();
  if (ahead != nullptr && !ahead->Prepares(table)) run.SetTableAhead(std::move(ahead));  // for a later table
  // The table after this one is prepared beside this one, from now on.
  run.StartTableAhead();
  if (ahead != nullptr && converter == nullptr) {
    if (std::unique_ptr<TableWork> work = ahead->TakeWork(run)) {
      std::printf("%s", table.title);
      return work;
    }
  }
  auto work = std::make_unique<TableWork>(run, table.file_name);
  if (!OpenTable(run, table, &work->loaded->file, &work->loaded->header)) return nullptr;
  if (!work->Convert(run, converter)) {
    run.TableFailed();
    return nullptr;
  }
  return work;
}

}  // namespace

int BuildTable(RunContext& run, const TableSpec& table, FunctionRef<void(const Row&)> each_row,
               FunctionRef<void(size_t)> begin_rows, Converter* converter) {
  std::unique_ptr<TableWork> work = PrepareTable(run, table, converter);
  if (work == nullptr) return 0;
  PlacedTable* placed = work->conversion.placed();
  const int read = placed != nullptr
                       ? ReadPlacedRows(run, table, *placed, work->rows, work->warnings, each_row, begin_rows)
                       : ReadRegistryRows(run, table, work->rows, work->warnings, each_row, begin_rows);
  if (!read) return 0;

  // The registry file of the last table stays behind after the run.
  work->conversion.RemoveTempFiles(ConverterRun::KeepRegistry::kYes);
  std::printf("\n");
  // Warnings go to standard error, progress to standard output: the table's
  // line is complete before its summary lines.
  std::fflush(stdout);
  work->warnings.Finish();
  return 1;
}

}  // namespace buildlib
