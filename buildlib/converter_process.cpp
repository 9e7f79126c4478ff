/*
 * Runs the external converter program on an INI file and turns its failure into a run error.
 * FindProgram locates it, and RunHidden runs it with the INI name as its one argument and collects
 * what it says. Only a normal exit with status 0 counts as success.
 */
#include "buildlib/converter_process.h"

#include "platform/process.h"
#include "platform/system_file.h"

namespace buildlib {

namespace {

// The converter's program file name.
constexpr const char kConverterName[] = "hivecast";

}  // namespace

int ConverterProcess::Convert(RunContext& run, const std::string& ini_name, const std::string& table_name) {
  std::string converter = platform::FindProgram(kConverterName);
  if (converter.empty()) {
    run.ReportError("Can't run the converter \"%s\" on the table \"%s\": it is neither beside this "
                "program nor on the PATH.\n",
                kConverterName, table_name.c_str());
    return 0;
  }
  std::string said;
  platform::ProcessResult result = platform::RunHidden(converter, {ini_name}, &said);
  if (result.outcome == platform::ProcessResult::Outcome::kExited && result.exit_code == 0) return 1;
  // Each occurrence of the INI file's name in the converter's words is replaced by the table's
  // name. The search resumes past the inserted name, so a table name that contains the INI name is
  // not replaced again.
  for (size_t at = said.find(ini_name); at != std::string::npos;
       at = said.find(ini_name, at + table_name.size())) {
    said.replace(at, ini_name.size(), table_name);
  }
  // Each outcome is reported in its own words, and all of them return 0.
  switch (result.outcome) {
    case platform::ProcessResult::Outcome::kExited:
      run.ReportError("The converter \"%s\" failed on the table \"%s\" (exit status %d).\n%s",
                  converter.c_str(), table_name.c_str(), result.exit_code, said.c_str());
      break;
    case platform::ProcessResult::Outcome::kSignaled:
      run.ReportError("The converter \"%s\" was ended by signal %d while converting the table "
                  "\"%s\".\n%s",
                  converter.c_str(), result.signal, table_name.c_str(), said.c_str());
      break;
    case platform::ProcessResult::Outcome::kNotStarted:
      run.ReportError("Can't start the converter \"%s\" on the table \"%s\": %s.\n",
                  converter.c_str(), table_name.c_str(), platform::ErrorText(result.error).c_str());
      break;
  }
  return 0;
}

}  // namespace buildlib
