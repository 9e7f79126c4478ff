// The two questions every program of the toolkit answers when asked as its
// only argument: "--help" (what it reads, what it writes, its exit statuses
// and where the README is) and "--version" (the toolkit's version, the same
// for every program). Any other argument, "./--help" among them, keeps its
// ordinary meaning, so a directory or file of that name can still be given.
#ifndef BAKE_PLATFORM_PROGRAM_HELP_H_
#define BAKE_PLATFORM_PROGRAM_HELP_H_

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The toolkit's version, set once by the build from the project's version.
std::string_view ToolkitVersion();

struct ProgramHelp {
  std::string program;        // the program's file name, e.g. "switchbake"
  std::string summary;        // one line, e.g. "Levers database builder."
  std::string usage;          // the command line, e.g. "switchbake <output path>"
  std::string reads;          // what it reads, one or more lines
  std::string writes;         // what it writes
  std::string exit_statuses;  // one line per status
};

// The whole help text, ending with where the README is.
std::string HelpText(const ProgramHelp& help);

// When the command line is exactly "--help" or "--version", prints the
// answer on standard output and returns the exit status (0, or 1 when
// standard output could not be written); otherwise nothing.
std::optional<int> AnswerHelpOrVersion(int argc, const char* const* argv, const ProgramHelp& help);

}  // namespace platform

#endif  // BAKE_PLATFORM_PROGRAM_HELP_H_
