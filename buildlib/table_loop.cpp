#include "buildlib/table_loop.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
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
#include "buildlib/later_rows.h"
#include "buildlib/table_warnings.h"

namespace buildlib {

void TellTableRead(MessageSink& sink, const char* title, size_t records) {
  sink.Out(title);
  sink.Dots(records);
  sink.Out("\n");
}

int OpenTable(RunContext& run, const TableSpec& table, TableFile* file, TableHeader* header) {
  run.sink().Out(table.title);
  // A table that is there but gave no records: the run goes on to report the
  // other tables, and then must not replace the database with an empty list.
  if (!file->Load(run.sink(), table.file_name)) {
    return file->exists() ? run.TableFailed() : run.TableMissing(table.file_name);
  }
  if (!ReadHeader(*file, table.header, header)) return run.TableFailed();
  return 1;
}

namespace {

// How often the loop looks whether its later rows can go to a worker yet.
constexpr size_t kRowsBetweenLooks = 256;

// Hands on the rows of a table whose registry was placed without its bytes,
// read from the table's cells: the rows the registry keeps (the last of each
// name), in file order, as its SortOrderIDs would put them. A large table's
// later rows are read on a worker when their records are filled
// each from its own row (`records.clear` given).
int ReadPlacedRows(RunContext& run, const TableSpec& table, PlacedTable& placed, const RegistryRows& rows,
                   TableWarnings& warnings, const RecordRows& records) {
  const hivecast::IniRegistry& registry = placed.registry;
  std::vector<uint32_t> order(registry.section_count());
  for (size_t s = 0; s < order.size(); ++s) order[s] = static_cast<uint32_t>(registry.source_index(s));
  std::sort(order.begin(), order.end());
  rows.WarnRepeatedNames(order.size(), &warnings);
  if (records.begin) records.begin(order.size());
  // The later rows go to a worker once the second core is free: not while
  // the next table is being prepared on it.
  std::optional<LaterRows> later;
  size_t own_rows = order.size();
  const bool later_allowed = static_cast<bool>(records.clear);
  PlacedRowReader reader(placed, rows, table.file_name);
  for (size_t i = 0; i < order.size(); ++i) {
    if (later_allowed && !later && i % kRowsBetweenLooks == 0 &&
        order.size() - i >= LaterRows::kRowsWorthSharing && !run.PreparingTableAhead()) {
      const size_t middle = i + (order.size() - i) / 2;
      later.emplace(placed, rows, order, middle, warnings, table.file_name, records.fill);
      own_rows = middle;
    }
    if (i == own_rows) {
      if (later->Take(run, warnings)) break;
      for (size_t later = i; later < order.size(); ++later) records.clear(later);
    }
    run.sink().Out(".");
    warnings.FinishRow(reader.Read(run, warnings, order[i], i, records.fill));
    // The run ends at this row: the frame says so and cleans up.
    if (run.stopped()) return 0;
  }
  return 1;
}

// Hands on the rows of a table converted into registry bytes, read from them.
int ReadRegistryRows(RunContext& run, const TableSpec& table, const RegistryRows& rows,
                     TableWarnings& warnings, const RecordRows& records) {
  CFileRegistry registry;
  if (!registry.OpenBytes(run.registry().view())) {
    run.ReportError("The converter left no readable registry file for \"%s\".\n", table.file_name);
    return run.TableFailed();
  }
  std::vector<CFileRegistry::Section> sections;
  std::vector<int> lines;
  rows.GetSortedSections(registry, &sections, &lines);
  rows.WarnRepeatedNames(sections.size(), &warnings);
  // Sections without a name are no rows.
  const size_t named = static_cast<size_t>(std::count_if(
      sections.begin(), sections.end(), [](const CFileRegistry::Section& s) { return !s.name().empty(); }));
  if (records.begin) records.begin(named);
  ColumnKeys keys;
  size_t index = 0;
  for (size_t i = 0; i < sections.size(); ++i) {
    if (sections[i].name().empty()) continue;
    run.sink().Out(".");
    keys.BeginRow();
    records.fill(index++, Row(run, registry, sections[i], &warnings, lines[i], table.file_name, &keys));
    warnings.FinishRow(lines[i]);
    if (run.stopped()) return 0;
  }
  return 1;
}

// A table with rows whose header names none of `columns` fails, said once
// at its header, before anything of its rows is said.
bool HeaderFails(RunContext& run, TableWork& work, const TableHeader& header, bool has_rows,
                 std::span<const std::string> columns) {
  if (!has_rows || HeaderNamesAColumn(header, columns)) return false;
  work.warnings.EmitError(header.line, NoColumnNamedText(header, columns));
  run.TableFailed();
  return true;
}

// The table's work, prepared ahead (table_ahead.h) when it was, else here:
// null when the table could not be read or converted (said and counted).
std::unique_ptr<TableWork> PrepareTable(RunContext& run, const TableSpec& table, Converter* converter,
                                        std::span<const std::string> columns) {
  std::unique_ptr<TableAhead> ahead = run.TakeTableAhead();
  if (ahead != nullptr && !ahead->Prepares(table)) run.SetTableAhead(std::move(ahead));  // for a later table
  // The table after this one is prepared beside this one, from now on.
  run.StartTableAhead();
  if (ahead != nullptr && converter == nullptr) {
    if (std::unique_ptr<TableWork> work = ahead->TakePreparedTable(run)) {
      run.sink().Out(table.title);
      // Its table is the run's now, with the registry it placed.
      const TableHeader& header = work->conversion.placed()->header;
      if (HeaderFails(run, *work, header, work->rows.size() > 0, columns)) return nullptr;
      return work;
    }
  }
  auto work = std::make_unique<TableWork>(run, table.file_name);
  if (!OpenTable(run, table, &work->loaded->file, &work->loaded->header)) return nullptr;
  const PlacedTable& loaded = *work->loaded;
  if (HeaderFails(run, *work, loaded.header, HasNamedRow(loaded.file.rest()), columns)) return nullptr;
  if (!work->Convert(run, converter)) {
    run.TableFailed();
    return nullptr;
  }
  return work;
}

// The loop of BuildTable and BuildRecords.
int BuildRows(RunContext& run, const TableSpec& table, const RecordRows& records, Converter* converter) {
  std::unique_ptr<TableWork> work = PrepareTable(run, table, converter, records.columns);
  if (work == nullptr) return 0;
  PlacedTable* placed = work->conversion.placed();
  const int read = placed != nullptr
                       ? ReadPlacedRows(run, table, *placed, work->rows, work->warnings, records)
                       : ReadRegistryRows(run, table, work->rows, work->warnings, records);
  if (!read) return 0;

  // The registry file of the last table stays behind after the run.
  work->conversion.RemoveTempFiles(ConverterRun::KeepRegistry::kYes);
  run.sink().Out("\n");
  // Warnings go to standard error, progress to standard output: the table's
  // line is complete before its summary lines.
  run.sink().FlushOut();
  work->warnings.Finish();
  return 1;
}

}  // namespace

int BuildTable(RunContext& run, const TableSpec& table, FunctionRef<void(const Row&)> each_row,
               FunctionRef<void(size_t)> begin_rows, Converter* converter,
               std::span<const std::string> columns) {
  auto each = [&](size_t, const Row& row) { each_row(row); };
  return BuildRows(run, table, {.begin = begin_rows, .fill = each, .clear = {}, .columns = columns},
                   converter);
}

int BuildRecords(RunContext& run, const TableSpec& table, const RecordRows& records) {
  return BuildRows(run, table, records, nullptr);
}

}  // namespace buildlib
