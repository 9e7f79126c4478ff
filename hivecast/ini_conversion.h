// The converter's whole job on one file: the INI text a builder wrote for a
// table, read and serialised as the registry file beside it. The program
// hivecast runs it on its argument; a builder's tests and the fuzz checks run
// it in their own process (buildlib/converter.h), with the same files and the
// same words.
#ifndef BAKE_HIVECAST_INI_CONVERSION_H_
#define BAKE_HIVECAST_INI_CONVERSION_H_

#include <string>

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

}  // namespace hivecast

#endif  // BAKE_HIVECAST_INI_CONVERSION_H_
