// hivecast: converts one table's INI text into the registry file that the
// builders read.
//
//   hivecast <file.ini>
//
// writes the registry file beside the INI file: the name with its last
// ".ini" (any case) replaced by ".reg", or with ".reg" appended when the name
// does not end in ".ini", so the INI file itself is never overwritten.
// The registry file appears whole or not at all. Exit status: 0 on success
// (also when repeated sections were warned about), 1 when the INI file cannot
// be read or converted or the registry file cannot be written, 2 on a wrong
// command line.
#include <optional>
#include <string>

#include "hivecast/ini_conversion.h"
#include "platform/console.h"
#include "platform/file_size_signal.h"
#include "platform/program_help.h"
#include "platform/working_memory.h"

namespace {

void Fail(const std::string& message) { platform::WriteError("hivecast: " + message + "\n"); }

const platform::ProgramHelp kHelp = {
    .program = "hivecast",
    .summary = "converts one table's INI text into the registry file the builders read.",
    .usages = {"hivecast <file.ini>"},
    .details = {},
    .reads = "  the INI file named\n",
    .writes = "  the registry file beside it: the name with its last \".ini\" replaced by \".reg\" "
              "(or \".reg\" appended), whole or not at all\n",
    .exit_statuses = "  0  the registry file was written (also after warnings)\n"
                     "  1  the INI file could not be read or converted, or the registry file could\n"
                     "     not be written\n"
                     "  2  a wrong command line\n",
    .version_note = {},
};

}  // namespace

int main(int argc, char** argv) {
  // Past a file size limit the registry file fails to write as on a full
  // disk: reported, and its temporary file removed.
  platform::IgnoreFileSizeSignal();
  platform::PrepareWorkingMemory();
  if (std::optional<int> status = platform::AnswerHelpOrVersion(argc, argv, kHelp)) return *status;
  if (argc != 2) {
    Fail("expected one argument, the INI file to convert, but got " + std::to_string(argc - 1));
    platform::WriteError("usage: hivecast <file.ini>\n" + platform::HelpHint(kHelp.program));
    return 2;
  }
  std::string said;
  const int status = hivecast::ConvertIniFile(argv[1], &said);
  platform::WriteError(said);
  return status;
}
