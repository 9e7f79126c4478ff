// The two questions every program of the toolkit answers when asked as its
// only argument: "--help" (how it is called, what it reads and writes, its
// exit statuses and where its installed pages are) and "--version" (the
// toolkit's version, the same for every program and in one form,
// "<program> (bake toolkit) <version>"). Any other argument, "./--help" among
// them, keeps its ordinary meaning, so a directory or file of that name can
// still be given.
//
// Every program's help is made here from its description, so all of them
// read alike; a program that was called wrongly points to it with HelpHint.
#ifndef BAKE_PLATFORM_PROGRAM_HELP_H_
#define BAKE_PLATFORM_PROGRAM_HELP_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The toolkit's version, set once by the build from the project's version.
std::string_view ToolkitVersion();

struct ProgramHelp {
  std::string program;              // the program's file name, e.g. "switchbake"
  std::string summary;              // one line, e.g. "Levers database builder."
  std::vector<std::string> usages;  // command lines, e.g. "switchbake <output path>"
  std::string details;              // options and notes, lines ending in "\n"; may be empty
  std::string reads;                // what it reads, one or more lines
  std::string writes;               // what it writes
  std::string exit_statuses;        // one line per status
  std::string version_note;         // said after the version, lines ending in "\n"; may be empty
};

// "<program> (bake toolkit) <version>\n" and the program's version note.
std::string VersionText(const ProgramHelp& help);

// The whole help text, ending with where the README and the program's page are.
std::string HelpText(const ProgramHelp& help);

// One line of a help text: `lead`, then each word after a space, going on
// in lines that start with `indent` where a line would pass 79 columns.
// Ends with "\n".
std::string HelpList(std::string_view lead, const std::vector<std::string_view>& words,
                     std::string_view indent);

// The line a program adds on standard error after telling its usage wrongly
// called: "Run '<program> --help' for ...".
std::string HelpHint(std::string_view program);

// Prints `text` on standard output: 0, or 1 when it could not be written.
int WriteAnswer(const std::string& text);

// When the command line is exactly "--help" or "--version", prints the
// answer on standard output and returns the exit status (0, or 1 when
// standard output could not be written); otherwise nothing.
std::optional<int> AnswerHelpOrVersion(int argc, const char* const* argv, const ProgramHelp& help);

}  // namespace platform

#endif  // BAKE_PLATFORM_PROGRAM_HELP_H_
