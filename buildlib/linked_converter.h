// LinkedConverter: hivecast's conversion linked into the builder
// (hivecast/ini_conversion.h). It writes the very bytes the program hivecast
// writes for the same text; the builders use it so that a table costs no
// program start, no INI file and no registry file read back, and a table's
// rows are converted without their INI text.
//
// When the conversion fails, the error names the table, with the
// converter's words after it.
#ifndef BAKE_BUILDLIB_LINKED_CONVERTER_H_
#define BAKE_BUILDLIB_LINKED_CONVERTER_H_

#include <string>
#include <string_view>

#include "buildlib/converter.h"
#include "platform/large_buffer.h"

namespace buildlib {

class LinkedConverter final : public Converter {
 public:
  int Convert(RunContext& run, std::string_view ini_text, const std::string& table_name,
              platform::LargeBuffer* registry) override;
  int ConvertSections(RunContext& run, hivecast::SectionSource& sections, const std::string& table_name,
                      platform::LargeBuffer* registry) override;
  Placing PlaceSections(RunContext& run, hivecast::SectionSource& sections, const std::string& table_name,
                        hivecast::IniRegistry* registry) override;
};

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_LINKED_CONVERTER_H_
