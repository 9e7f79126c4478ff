// bake: builds the whole game's data in one command.
//
//   bake [options] [DATA [OUT]]     every builder of DATA into OUT (default DATA/out)
//   bake check [options] [DATA]     the builders' warnings and the references across
//                                   tables, without writing anything
//
// Exit status: 0 every present builder's database written or up to date (check:
// clean); 1 a builder failed or reported an error (check: something
// unresolved), or with --strict any warning, missing or empty table or
// unresolved reference; 2 a set-up error (a wrong
// command line, unusable or nested folders, builders not found); 130 or 143
// stopped by SIGINT or SIGTERM.
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bake/bake_run.h"
#include "bake/builder_set.h"
#include "bake/references.h"
#include "bake/set_up_trouble.h"
#include "platform/console.h"
#include "platform/file_size_signal.h"
#include "platform/program_help.h"

namespace {

platform::ProgramHelp Help() {
  platform::ProgramHelp help;
  help.program = "bake";
  help.summary = "builds the whole game's data in one command.";
  help.usages = {"bake [options] [DATA [OUT]]", "bake check [options] [DATA]"};
  help.details =
      "DATA (default: the current folder) holds one folder per builder, named after the\n"
      "program; OUT (default: DATA/out) receives the databases. Every builder whose\n"
      "folder is there runs as its own process in a private scratch folder holding a copy\n"
      "of its tables (DATA is never written); a builder whose tables and program did\n"
      "not change since its last database is not run.\n"
      "\n"
      "Options:\n"
      "  --jobs N     run up to N builders at once (default: the machine's cores)\n"
      "  --strict     also fail on any warning, missing or empty table or unresolved\n"
      "               reference\n"
      "  --json       print a machine-readable report instead of the lines\n"
      "  --force      build every database, changed or not\n"
      "  --scrub      remove the quotation marks a spreadsheet puts around cells from the\n"
      "               scratch copies (tabscrub's filter; DATA stays as it is)\n"
      "  --watch      after the build, rebuild whenever a table changes, until Ctrl-C\n"
      "  --no-wait    refuse, instead of waiting, when another bake builds into OUT\n"
      "\n"
      "`bake check` resolves these references across tables (names match in any letter\n"
      "case; \"none\" and empty cells name nothing):\n";
  for (const std::string& line : bake::DescribeReferences()) help.details += "  " + line + "\n";
  help.reads = "  the builders' folders of DATA (folder: tables -> database):\n";
  for (const bake::BuilderInfo& info : bake::Builders()) {
    std::vector<std::string_view> words(info.tables.begin(), info.tables.end());
    words.push_back("->");
    words.push_back(info.database);
    help.reads += platform::HelpList("    " + std::string(info.folder) + ":", words, "     ");
  }
  help.writes =
      "  the databases into OUT, each moved in whole; OUT/.bake/ holds the state of the\n"
      "  incremental build (state.json), each builder's standard output (logs/) and the\n"
      "  lock that keeps two bakes from building into one OUT at once\n";
  help.exit_statuses =
      "  0  every present builder's database written or up to date, with no builder error\n"
      "     (check: nothing unresolved)\n"
      "  1  a builder failed or reported an error, the others still built (check:\n"
      "     something unresolved); with --strict also any warning, missing or empty table\n"
      "     or unresolved reference\n"
      "  2  a set-up error: a wrong command line, an unusable or nested data or output\n"
      "     folder, a link where bake keeps its own files, builders not found\n"
      "  130, 143  stopped by Ctrl-C (SIGINT) or SIGTERM: the builders are ended too\n";
  return help;
}

// The options that only switch something on.
struct Switch {
  std::string_view text;
  bool bake::Options::*member;
};
constexpr Switch kSwitches[] = {
    {"--strict", &bake::Options::strict}, {"--json", &bake::Options::json},
    {"--force", &bake::Options::force},   {"--scrub", &bake::Options::scrub},
    {"--watch", &bake::Options::watch},   {"--no-wait", &bake::Options::no_wait},
};

const Switch* FindSwitch(std::string_view arg) {
  for (const Switch& option : kSwitches) {
    if (arg == option.text) return &option;
  }
  return nullptr;
}

// Whether the command line asks for the JSON report, wherever --json stands:
// a wrong command line gets its report too.
bool WantsJson(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "--") return false;
    if (arg == "--json") return true;
  }
  return false;
}

// The arguments, kept for the report of a wrong command line.
std::vector<std::string> command_args;

int Usage(const std::string& problem) {
  platform::WriteError("bake: " + problem + "\n" + platform::HelpHint("bake"));
  if (WantsJson(command_args)) {
    bake::PrintErrorJson(!command_args.empty() && command_args[0] == "check", bake::kTrouble,
                         problem);
  }
  return bake::kTrouble;
}

}  // namespace

int main(int argc, char** argv) {
  platform::IgnoreFileSizeSignal();
  // The help is made only when it may be asked for.
  if (argc == 2) {
    if (std::optional<int> status = platform::AnswerHelpOrVersion(argc, argv, Help())) return *status;
  }
  // A program started with no argument vector at all (argc 0) has no arguments.
  command_args.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
  const std::vector<std::string>& args = command_args;
  bake::Options options;
  std::vector<std::string> positional;
  size_t i = 0;
  if (!args.empty() && args[0] == "check") {
    options.check = true;
    i = 1;
  }
  bool options_end = false;
  for (; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options_end || arg.empty() || arg[0] != '-' || arg == "-") {
      positional.push_back(arg);
    } else if (arg == "--") {
      options_end = true;
    } else if (const Switch* found = FindSwitch(arg)) {
      options.*(found->member) = true;
    } else if (arg == "--jobs" || arg.starts_with("--jobs=") || arg == "-j") {
      std::string value;
      if (arg.starts_with("--jobs=")) {
        value = arg.substr(7);
      } else if (i + 1 < args.size()) {
        value = args[++i];
      }
      char* end = nullptr;
      const long jobs = std::strtol(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || jobs < 1 || jobs > 256) {
        return Usage("--jobs wants a number of builders from 1 to 256, not \"" + value + "\"");
      }
      options.jobs = static_cast<int>(jobs);
    } else if (arg == "--help" || arg == "--version") {
      return Usage(arg + " is answered only as the only argument");
    } else {
      return Usage("unknown option \"" + arg + "\"");
    }
  }
  const size_t most = options.check ? 1 : 2;
  if (positional.size() > most) {
    return Usage(options.check ? "check takes one data folder" : "too many folders: bake [DATA [OUT]]");
  }
  if (options.check && options.watch) return Usage("check does not watch");
  if (!positional.empty()) options.data = positional[0];
  if (positional.size() > 1) options.out = positional[1];
  if (options.data.empty()) return Usage("an empty data folder name");
  return bake::RunBake(options);
}
