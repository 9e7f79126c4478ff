// ConverterInProcess: the converter linked into the running process, the
// same conversion as the program hivecast's (hivecast/ini_conversion.h) on
// the same files, without starting a program for every table. Checks that
// convert many thousand tables use it; the builders run the program.
//
// When the conversion fails, the error names the table as the builders'
// does, with the converter's words after it.
#ifndef BAKE_HIVECAST_CONVERTER_IN_PROCESS_H_
#define BAKE_HIVECAST_CONVERTER_IN_PROCESS_H_

#include <string>

#include "buildlib/converter.h"

namespace hivecast {

class ConverterInProcess final : public buildlib::Converter {
 public:
  int Convert(buildlib::RunContext& run, const std::string& ini_name,
              const std::string& table_name) override;
};

}  // namespace hivecast

#endif  // BAKE_HIVECAST_CONVERTER_IN_PROCESS_H_
