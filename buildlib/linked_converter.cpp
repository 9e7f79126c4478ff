/*
 * Implements Converter by calling hivecast's conversion in process; each call returns a status and
 * puts the converter's own text in said. Report turns the status into 1 or 0 and, on failure,
 * reports an error naming the table with the status and that text after it. PlaceSections first
 * checks whether the sections can be placed at all.
 */
#include "buildlib/linked_converter.h"

#include "hivecast/ini_conversion.h"

namespace buildlib {

namespace {

// 1 when converted; otherwise the failure is reported in the table's name.
int Report(RunContext& run, const std::string& table_name, int status, const std::string& said) {
  // Any status other than kConverted is a failure; a status of 2 shows as "(exit status 2)",
  // followed by what hivecast said.
  if (status == hivecast::kConverted) return 1;
  run.ReportError("The converter \"hivecast\" failed on the table \"%s\" (exit status %d).\n%s",
                  table_name.c_str(), status, said.c_str());
  return 0;
}

}  // namespace

int LinkedConverter::Convert(RunContext& run, std::string_view ini_text, const std::string& table_name,
                             platform::LargeBuffer* registry) {
  std::string said;
  const int status = hivecast::ConvertIniText(ini_text, table_name, registry, &said);
  return Report(run, table_name, status, said);
}

int LinkedConverter::ConvertSections(RunContext& run, hivecast::SectionSource& sections,
                                     const std::string& table_name, platform::LargeBuffer* registry) {
  std::string said;
  const int status = hivecast::ConvertSections(sections, table_name, registry, &said);
  return Report(run, table_name, status, said);
}

Converter::Placing LinkedConverter::PlaceSections(RunContext& run, hivecast::SectionSource& sections,
                                                  const std::string& table_name,
                                                  hivecast::IniRegistry* registry) {
  // Rows that must go through their text are read from the registry's bytes.
  if (!sections.KeysReadAsWritten()) return Placing::kBytesOnly;
  std::string said;
  const int status = hivecast::PlaceSections(sections, table_name, registry, &said);
  // Report's 1 or 0 picks kPlaced or kFailed; on kFailed the error has already been reported.
  return Report(run, table_name, status, said) ? Placing::kPlaced : Placing::kFailed;
}

}  // namespace buildlib
