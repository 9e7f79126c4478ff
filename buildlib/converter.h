// Converter: what turns the rows of one table, or the INI text written of
// them, into the bytes of its registry file.
//
// The builders convert through hivecast's conversion linked into them
// (buildlib/linked_converter.h), in memory: no program is started and no
// file is read back for a table. Tests put converters of their own in its
// place.
#ifndef BAKE_BUILDLIB_CONVERTER_H_
#define BAKE_BUILDLIB_CONVERTER_H_

#include <string>
#include <string_view>

#include "buildlib/run_context.h"
#include "hivecast/ini_registry.h"
#include "hivecast/section_source.h"
#include "platform/large_buffer.h"

namespace buildlib {

class Converter {
 public:
  Converter() = default;
  virtual ~Converter() = default;
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts `ini_text`, written for the table `table_name`, into
  // `*registry` (replaced). 1 when the registry is there; 0 after
  // reporting, in the table's name, why it is not to `run`, with `*registry`
  // as it was (it may hold the last table's registry, still to be kept).
  virtual int Convert(RunContext& run, std::string_view ini_text, const std::string& table_name,
                      platform::LargeBuffer* registry) = 0;
  // The same for the table's rows as sections: by default, their INI text
  // converted by Convert.
  virtual int ConvertSections(RunContext& run, hivecast::SectionSource& sections,
                              const std::string& table_name, platform::LargeBuffer* registry);

  enum class Placing { kPlaced, kFailed, kBytesOnly };
  // Converts the table's rows into `*registry`, placed but not written: the
  // rows are then read from the table itself, and the registry's bytes are
  // written only if it stays the run's last. kFailed after reporting why, as
  // Convert does; kBytesOnly when this converter only makes bytes
  // (ConvertSections), as test converters do, or cannot place these rows.
  virtual Placing PlaceSections(RunContext& run, hivecast::SectionSource& sections,
                                const std::string& table_name, hivecast::IniRegistry* registry) {
    (void)run, (void)sections, (void)table_name, (void)registry;
    return Placing::kBytesOnly;
  }
};

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_CONVERTER_H_
