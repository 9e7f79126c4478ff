/*
 * Supplies the default ConvertSections: the sections are written as INI text into a temporary
 * buffer, which Convert then turns into the registry.
 */
#include "buildlib/converter.h"

#include "hivecast/ini_conversion.h"

namespace buildlib {

int Converter::ConvertSections(RunContext& run, hivecast::SectionSource& sections,
                               const std::string& table_name, platform::LargeBuffer* registry) {
  platform::LargeBuffer text;
  hivecast::WriteIniText(sections, &text);
  return Convert(run, text.view(), table_name, registry);
}

}  // namespace buildlib
