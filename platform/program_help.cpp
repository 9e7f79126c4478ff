// Prints a program's help or the toolkit's version; the version text comes
// from the build (BAKE_TOOLKIT_VERSION, the project's version).
#include "platform/program_help.h"

#include <cstdio>
#include <string_view>

#ifndef BAKE_TOOLKIT_VERSION
#error "the build sets BAKE_TOOLKIT_VERSION from the project's version"
#endif

namespace platform {

namespace {

constexpr std::string_view kHelpOption = "--help";
constexpr std::string_view kVersionOption = "--version";
constexpr const char* kReadmeLine =
    "The README (README.md at the top of the toolkit's sources) tells how to build, install and "
    "use every program.\n";

int PrintAnswer(const std::string& text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  return (std::fflush(stdout) == 0 && written) ? 0 : 1;
}

}  // namespace

std::string_view ToolkitVersion() { return BAKE_TOOLKIT_VERSION; }

std::string HelpText(const ProgramHelp& help) {
  std::string text = help.program + ": " + help.summary + "\n\n";
  text += "Usage: " + help.usage + "\n";
  text += "       " + help.program + " --help | --version\n\n";
  text += "Reads:\n" + help.reads;
  text += "Writes:\n" + help.writes;
  text += "Exit status:\n" + help.exit_statuses + "\n";
  text += kReadmeLine;
  return text;
}

std::optional<int> AnswerHelpOrVersion(int argc, const char* const* argv, const ProgramHelp& help) {
  if (argc != 2 || argv == nullptr || argv[1] == nullptr) return std::nullopt;
  const std::string_view argument = argv[1];
  if (argument == kHelpOption) return PrintAnswer(HelpText(help));
  if (argument == kVersionOption) {
    return PrintAnswer(help.program + " (bake toolkit) " + std::string(ToolkitVersion()) + "\n");
  }
  return std::nullopt;
}

}  // namespace platform
