// TableWork: what the table loop keeps of one table from its loading to the
// end of its rows: the loaded table (owned by the run once its registry is
// placed), its warnings, its rows' lines and names, and its conversion.
#ifndef BAKE_BUILDLIB_TABLE_WORK_H_
#define BAKE_BUILDLIB_TABLE_WORK_H_

#include <memory>
#include <string>

#include "buildlib/converter_run.h"
#include "buildlib/linked_converter.h"
#include "buildlib/placed_table.h"
#include "buildlib/registry_rows.h"
#include "buildlib/run_context.h"
#include "buildlib/table_warnings.h"

namespace buildlib {

struct TableWork {
  TableWork(RunContext& run, const std::string& file_name) : warnings(file_name, run) {}
  TableWork(const TableWork&) = delete;
  TableWork& operator=(const TableWork&) = delete;

  // Loaded into what the run keeps if its registry is placed.
  std::unique_ptr<PlacedTable> loaded = std::make_unique<PlacedTable>();
  TableWarnings warnings;
  RegistryRows rows;
  LinkedConverter linked;
  // Declared last: a conversion that did not finish is ended first.
  ConverterRun conversion;

  // Converts the loaded table, its header read, in `run`: through
  // `converter`, or the linked one when null. 1 when converted; 0 after the
  // run was told why not.
  int Convert(RunContext& run, Converter* converter) {
    PlacedTable& table = *loaded;
    warnings.SetHeader(table.header.column_names, table.header.line, table.header.more_columns,
                       table.header.more_columns_name);
    Converter& used = converter != nullptr ? *converter : linked;
    return conversion.Convert(run, table.file, table.header, used, &rows, &warnings, &loaded);
  }
};

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_TABLE_WORK_H_
