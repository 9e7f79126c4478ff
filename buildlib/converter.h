// Converter: what turns the INI text written for one table into the registry
// file beside it (the INI file's name with ".reg" for ".ini").
//
// The builders run the program hivecast as a child process
// (buildlib/converter_process.h); the same conversion also links into a
// process as a library (hivecast/converter_in_process.h), so that checks
// running many thousand tables need not start a program for each.
#ifndef BAKE_BUILDLIB_CONVERTER_H_
#define BAKE_BUILDLIB_CONVERTER_H_

#include <string>

#include "buildlib/run_context.h"

namespace buildlib {

class Converter {
 public:
  Converter() = default;
  virtual ~Converter() = default;
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts `ini_name` (a private file name that means nothing to the
  // designer) for the table `table_name`. 1 when the registry file was
  // written; 0 after reporting, in the table's name, why it was not to `run`.
  virtual int Convert(RunContext& run, const std::string& ini_name,
                      const std::string& table_name) = 0;
};

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_CONVERTER_H_
