// ConverterRun: one table's trip through the converter, with the private
// files it needs.
//
// The rows left in the table file become an INI text (buildlib/ini_text.h) in
// a private "./tempreg-XXXXXX.ini" (".\tempreg-XXXXXX.ini" on Windows), named
// afresh for every table so that builders running at once in one folder never
// share it; the converter writes "./tempreg-XXXXXX.reg" beside it, which the
// builder then opens with CFileRegistry. Every line whose first cell is not
// empty is one row, keyed by that cell; the table ends at the first
// completely empty line. The registry file of the last table converted in a
// run stays behind as "./tempreg.reg".
#ifndef BAKE_BUILDLIB_CONVERTER_RUN_H_
#define BAKE_BUILDLIB_CONVERTER_RUN_H_

#include <cstddef>
#include <string>

#include "buildlib/converter.h"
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

  // Writes the INI text of the rows left in `file` under `header`'s columns
  // and has `converter` convert it. `rows` learns each row's line and name;
  // `warnings`, when not null, what the rows say that is not taken (rows
  // after the end of the table, rows without a name, quoted cells). 1 when
  // the registry file is there; 0 after reporting why it is not, with no
  // file left behind.
  int Convert(RunContext& run, TableFile& file, const TableHeader& header, Converter& converter,
              RegistryRows* rows, TableWarnings* warnings);

  using KeepRegistry = RunContext::KeepRegistry;
  // Deletes the INI file and, unless told to keep it, the registry file
  // (the run keeps them for its own clean-up once it has stopped).
  void RemoveTempFiles(KeepRegistry keep = KeepRegistry::kNo);

  // This conversion's own files; empty names until Convert names them.
  std::string IniFileName() const { return temp_base_name_ + ".ini"; }
  std::string RegistryFileName() const { return temp_base_name_ + ".reg"; }
  // Where the registry file of the last converted table stays after a run.
  // "./tempreg.reg", or ".\tempreg.reg" on Windows.
  static std::string LastRegistryFile() { return RunContext::LastRegistryFile(); }
  // The longest column name the converter's registry can hold.
  static constexpr size_t kMaxColumnName = 0xFFFF;

 private:
  std::string temp_base_name_;  // empty until Convert names it
  RunContext* run_ = nullptr;   // the run the files belong to, once Convert names them
};

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_CONVERTER_RUN_H_
