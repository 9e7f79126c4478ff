// Prints a program's help or the toolkit's version. The version text comes
// from the build (BAKE_TOOLKIT_VERSION, the project's version); so does where
// the installed pages lie (BAKE_DOC_FOLDER, relative to the installation, and
// BAKE_DOC_FROM_PROGRAMS, the same seen from the programs' folder).
#include "platform/program_help.h"

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/process.h"

#ifndef BAKE_TOOLKIT_VERSION
#error "the build sets BAKE_TOOLKIT_VERSION from the project's version"
#endif
#if !defined(BAKE_DOC_FOLDER) || !defined(BAKE_DOC_FROM_PROGRAMS)
#error "the build sets BAKE_DOC_FOLDER and BAKE_DOC_FROM_PROGRAMS from its install rules"
#endif

namespace platform {

namespace {

constexpr std::string_view kHelpOption = "--help";
constexpr std::string_view kVersionOption = "--version";
// Where "--help" goes on after the usage lines.
constexpr std::string_view kUsageIndent = "       ";
// The widest line HelpList makes, a terminal's width.
constexpr size_t kLineWidth = 79;

// The folder of the installed pages when this program runs from an
// installation that holds its page; empty otherwise (a build tree, a copied
// program).
std::string InstalledDocFolder(const std::string& program) {
  const std::string own = OwnDirectory();
  if (own.empty()) return std::string();
  std::error_code error;
  const std::filesystem::path folder =
      (std::filesystem::path(own) / BAKE_DOC_FROM_PROGRAMS).lexically_normal();
  if (!std::filesystem::is_regular_file(folder / (program + ".txt"), error)) return std::string();
  std::string text = folder.string();
  if (!text.empty() && text.back() != '/' && text.back() != '\\') {
    text += static_cast<char>(std::filesystem::path::preferred_separator);
  }
  return text;
}

// Where the README and the program's page are, as the last lines of its help.
std::string PagesText(const std::string& program) {
  const std::string page = program + ".txt";
  const std::string installed = InstalledDocFolder(program);
  if (!installed.empty()) {
    return "Its page: " + installed + page + "\nThe README: " + installed + "README.md\n";
  }
  return "Its page (" + page + ") and the README are installed by cmake --install in\n" +
         BAKE_DOC_FOLDER +
         "/ beside the programs' bin/ folder; the README is also\n"
         "README.md at the top of the toolkit's sources.\n";
}

}  // namespace

std::string_view ToolkitVersion() { return BAKE_TOOLKIT_VERSION; }

std::string VersionText(const ProgramHelp& help) {
  return help.program + " (bake toolkit) " + std::string(ToolkitVersion()) + "\n" + help.version_note;
}

std::string HelpText(const ProgramHelp& help) {
  std::string text = help.program + ": " + help.summary + "\n\n";
  std::string_view lead = "Usage: ";
  for (const std::string& usage : help.usages) {
    text += std::string(lead) + usage + "\n";
    lead = kUsageIndent;
  }
  text += std::string(lead) + help.program + " --help | --version\n\n";
  if (!help.details.empty()) text += help.details + "\n";
  text += "Reads:\n" + help.reads;
  text += "Writes:\n" + help.writes;
  text += "Exit status:\n" + help.exit_statuses + "\n";
  if (!help.version_note.empty()) text += help.version_note + "\n";
  text += PagesText(help.program);
  return text;
}

std::string HelpList(std::string_view lead, const std::vector<std::string_view>& words,
                     std::string_view indent) {
  std::string text(lead);
  size_t line_start = 0;
  for (std::string_view word : words) {
    // A line holds at least one word, however long.
    if (text.size() - line_start > indent.size() &&
        text.size() - line_start + 1 + word.size() > kLineWidth) {
      text += "\n";
      line_start = text.size();
      text += indent;
    }
    text += " ";
    text += word;
  }
  return text + "\n";
}

std::string HelpHint(std::string_view program) {
  return "Run '" + std::string(program) +
         " --help' for its usage, what it reads and writes, and its exit statuses.\n";
}

int WriteAnswer(const std::string& text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  return (std::fflush(stdout) == 0 && written) ? 0 : 1;
}

std::optional<int> AnswerHelpOrVersion(int argc, const char* const* argv, const ProgramHelp& help) {
  if (argc != 2 || argv == nullptr || argv[1] == nullptr) return std::nullopt;
  const std::string_view argument = argv[1];
  if (argument == kHelpOption) return WriteAnswer(HelpText(help));
  if (argument == kVersionOption) return WriteAnswer(VersionText(help));
  return std::nullopt;
}

}  // namespace platform
