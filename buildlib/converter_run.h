// ConverterRun: one table's trip through the converter.
//
// The rows left in the table file become the sections of an INI text
// (buildlib/table_sections.h), which the converter turns into the table's
// registry: placed without its bytes, the table kept with it
// (buildlib/placed_table.h), or as bytes held by the run
// (RunContext::registry) for the builder to read with CFileRegistry. Either
// stays in memory: builders running at once in one folder share no file
// while they work. Every line whose first cell is not empty is one row, keyed by
// that cell; the table ends at the first completely empty line. The registry
// of the last table converted in a run stays behind as the file
// "./tempreg.reg", written once as the run ends.
#ifndef BAKE_BUILDLIB_CONVERTER_RUN_H_
#define BAKE_BUILDLIB_CONVERTER_RUN_H_

#include <cstddef>
#include <memory>
#include <string>

#include "buildlib/converter.h"
#include "buildlib/placed_table.h"
#include "buildlib/registry_rows.h"
#include "buildlib/run_context.h"
#include "buildlib/table_file.h"
#include "buildlib/table_header.h"
#include "buildlib/table_warnings.h"

namespace buildlib {

class ConverterRun {
 public:
  ConverterRun() = default;
  // A conversion that did not finish leaves nothing behind.
  ~ConverterRun();
  ConverterRun(const ConverterRun&) = delete;
  ConverterRun& operator=(const ConverterRun&) = delete;

  // Has `converter` convert the rows left in `file`, under `header`'s
  // columns, into run.registry(). `rows` learns each
  // row's line and name; `warnings`, when not null, what the rows say that is
  // not taken (rows after the end of the table, rows without a name, quoted
  // cells). 1 when the registry is there; 0 after reporting why it is not.
  //
  // With `placing`, the table holding `file` and `header`: when the
  // converter places the registry without its bytes, the run takes the
  // table as its last registry (RunContext::RegistryPlaced), and placed()
  // points at it, for the rows to be read from its cells.
  int Convert(RunContext& run, TableFile& file, const TableHeader& header, Converter& converter,
              RegistryRows* rows, TableWarnings* warnings,
              std::unique_ptr<PlacedTable>* placing = nullptr);
  // The table the conversion placed, which the run owns; null when the
  // registry was converted into bytes (RunContext::registry()).
  PlacedTable* placed() const { return placed_; }

  // A conversion that placed its table in a quiet run (a table prepared
  // ahead) goes on in `run`, as if it had been made there: `run` takes the
  // placed table as its registry.
  void MoveTo(RunContext& run);

  using KeepRegistry = RunContext::KeepRegistry;
  // Ends the conversion; its registry is the last one, to be written as the
  // run ends, only when told to keep it (see RunContext::EndConversion).
  void RemoveTempFiles(KeepRegistry keep = KeepRegistry::kNo);
  // Where the registry file of the last converted table stays after a run.
  // "./tempreg.reg", or ".\tempreg.reg" on Windows.
  static std::string LastRegistryFile() { return RunContext::LastRegistryFile(); }
  // The longest column name the converter's registry can hold.
  static constexpr size_t kMaxColumnName = 0xFFFF;

 private:
  RunContext* run_ = nullptr;  // the run the registry belongs to, while converting
  PlacedTable* placed_ = nullptr;
};

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_CONVERTER_RUN_H_
