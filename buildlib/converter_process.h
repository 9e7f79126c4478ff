// ConverterProcess: the converter as the builders run it, the program
// hivecast started as a child process on the INI file (found beside the
// running program first, then on the PATH).
//
// The converter runs without a console of its own; what it says on standard
// error is shown only when it fails, as the reason, with the table's name in
// place of the private INI file's.
#ifndef BAKE_BUILDLIB_CONVERTER_PROCESS_H_
#define BAKE_BUILDLIB_CONVERTER_PROCESS_H_

#include <string>

#include "buildlib/converter.h"

namespace buildlib {

class ConverterProcess final : public Converter {
 public:
  int Convert(RunContext& run, const std::string& ini_name,
              const std::string& table_name) override;
};

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_CONVERTER_PROCESS_H_
