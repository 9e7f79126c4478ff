// The converter's whole job: the INI text written for a table, read and
// serialised as a registry file. The program hivecast runs it on the file
// named by its argument and writes the registry file beside it; the builders
// link it and convert each table's text in memory (buildlib/converter.h),
// with the same bytes and the same words.
#ifndef BAKE_HIVECAST_INI_CONVERSION_H_
#define BAKE_HIVECAST_INI_CONVERSION_H_

#include <string>
#include <string_view>

#include "hivecast/ini_registry.h"
#include "hivecast/section_source.h"
#include "platform/large_buffer.h"

namespace hivecast {

// The exit statuses of the conversion, as hivecast's own.
constexpr int kConverted = 0;
constexpr int kNotConverted = 1;

// The registry file written for `ini_path`: the name with its last ".ini"
// (any case) replaced by ".reg", or with ".reg" appended when the name does
// not end in ".ini", so the INI file itself is never overwritten.
std::string RegistryPathFor(const std::string& ini_path);

// Reads the INI file and writes its registry file, whole or not at all.
// Appends to `said` what hivecast tells on standard error, line by line
// ("hivecast: ..."): repeated sections, and why nothing was written.
// Returns kConverted (also after warnings) or kNotConverted.
int ConvertIniFile(const std::string& ini_path, std::string* said);

// The same for an INI text in memory: `*registry` is replaced by the registry
// file's bytes, and left as it was when the text does not convert. `ini_name`
// names the text in what is said.
int ConvertIniText(std::string_view text, const std::string& ini_name,
                   platform::LargeBuffer* registry, std::string* said);

// The same for the sections of `source`, converted as their text would be,
// with the same bytes and words; without the text when the source's keys
// read back as written.
int ConvertSections(SectionSource& source, const std::string& ini_name, platform::LargeBuffer* registry,
                    std::string* said);

// Reads and places the sections of `source` into `*registry`, as
// ConvertSections would, and tells the same; only for a source whose keys
// read back as written. The registry is then written when wanted
// (WriteRegistry), while the source still holds its sections.
int PlaceSections(SectionSource& source, const std::string& ini_name, IniRegistry* registry,
                  std::string* said);

// Writes a placed registry, in one pass, piece by piece through `deliver`;
// false when it refused a piece.
bool WriteRegistry(IniRegistry& registry, const RegistrySink::Deliver& deliver);

// Appends the INI text `source` stands for to `*text`.
void WriteIniText(SectionSource& source, platform::LargeBuffer* text);

}  // namespace hivecast

#endif  // BAKE_HIVECAST_INI_CONVERSION_H_
