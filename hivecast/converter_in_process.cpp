/*
 * Runs ConvertIniFile in this process. It returns 1 on success; on failure it reports the
 * converter's words with the table name in place of the INI name and returns 0.
 */
#include "hivecast/converter_in_process.h"

#include "hivecast/ini_conversion.h"

namespace hivecast {

int ConverterInProcess::Convert(buildlib::RunContext& run, const std::string& ini_name, const std::string& table_name) {
  std::string said;
  const int status = ConvertIniFile(ini_name, &said);
  if (status == kConverted) return 1;
  // The private INI file's name means nothing to the designer.
  for (size_t at = said.find(ini_name); at != std::string::npos;
       at = said.find(ini_name, at + table_name.size())) {
    // The search resumes past the inserted name, so no INI name is matched inside it.
    said.replace(at, ini_name.size(), table_name);
  }
  run.ReportError("The converter \"hivecast\" failed on the table \"%s\" (exit status %d).\n%s",
                        table_name.c_str(), status, said.c_str());
  return 0;
}

}  // namespace hivecast
