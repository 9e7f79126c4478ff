// The behaviours every builder shares through its program frame, as one table
// of cases over all builders: the usage banner, an empty or unwritable output
// path, the spellings of the output path, and the same bytes from the same
// tables (missing and hostile tables: bad_tables_test.cpp). The table
// builders and the direct-table builders are two families with their own
// exit statuses and message destinations. Every program's help and version,
// its page in docs/ and their installation are tried here too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "builders/builder_list.h"
#include "platform/paths.h"
#include "tests/support/test_support.h"

namespace {

using testsupport::FileExists;
using testsupport::ListDir;
using testsupport::ReadFile;
using testsupport::RunResult;
using testsupport::TempDir;

enum class Family { kTable, kDirect };

struct Program {
  const char* name;
  const char* title;
  const char* database;
  const char* first_table;
  Family family;
};

// Every builder of the one list of builders.
std::vector<Program> Programs() {
  std::vector<Program> programs;
  for (const buildlib::BuilderKind& kind : builders::Builders()) {
    programs.push_back({kind.program, kind.title, kind.file_name, kind.tables.front(),
                        kind.family == buildlib::BuilderFamily::kTable ? Family::kTable
                                                                       : Family::kDirect});
  }
  return programs;
}

// A builder run in a folder of its own: its example tables copied in, and an
// empty output folder "out".
class Workspace {
 public:
  Workspace(const Program& program, bool with_tables) : program_(program) {
    if (with_tables) {
      const std::filesystem::path examples =
          std::filesystem::path(BAKE_SOURCE_DIR) / "examples" / program.name;
      for (const auto& entry : std::filesystem::directory_iterator(examples)) {
        std::filesystem::copy_file(entry.path(), dir_.File(entry.path().filename().string()));
      }
    }
    testsupport::MakeDirectory(dir_.File("out"));
  }
  RunResult Bake(const std::vector<std::string>& args) const {
    return testsupport::Run(testsupport::ProgramPath(program_.name), args, dir_.path());
  }
  std::string Database() const { return ReadFile(dir_.File(std::string("out/") + program_.database)); }
  bool HasDatabase() const { return FileExists(dir_.File(std::string("out/") + program_.database)); }
  const TempDir& dir() const { return dir_; }

 private:
  const Program& program_;
  TempDir dir_;
};

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The table builders' usage line names the program file ("switchbake.exe" on
// Windows); the direct-table builders' names the program alone everywhere.
std::string UsageLines(const Program& p) {
  const std::string program = p.name + std::string(platform::kProgramSuffix);
  return p.family == Family::kTable ? std::string("\tUsage:\n\t  ") + program + " <output path>\n"
                                    : std::string("        Usage:\n          ") + p.name +
                                          " <output path>\n";
}

// What a table builder's banner says between its title and its usage lines;
// the direct-table builders all say their family's two lines.
struct Credits {
  const char* program;
  const char* lines;
};
const Credits kTableBuilderCredits[] = {
    {"talentbake",
     "Compiles Skills.txt and Perks.txt from the current directory into perks.pdb.\n"
     "Skills and perks keep the row order of their tables.\n"},
    {"gearbake",
     "Compiles the materials, weapons, armours, quick, quest and loot item tables\n"
     "from the current directory into items.idb.\n"},
    {"creaturebake",
     "Compiles the NPC, unit prototype, race and hit location tables of the current\n"
     "directory into units.udb.\n"},
    {"magicbake",
     "Compiles the spell modifier, spell prototype and complex-spell tables\n"
     "of the current directory into spells.sdb.\n"},
    {"trailbake",
     "Compiles BloodPrints.txt, FootPrints.txt and FirePrints.txt from the current directory\n"
     "into prints.db, one entry per terrain type in each list.\n"},
    {"switchbake", "Compiles LeverPrototypes.txt from the current directory into levers.ldb.\n"},
};
constexpr char kDirectTableCredits[] =
    "  Part of the bake toolkit, which compiles the game's design tables.\n"
    "  Reads its tables from the current directory by their fixed names.\n";

// The whole banner a wrong command line shows.
std::string Banner(const Program& p) {
  if (p.family == Family::kDirect) return p.title + std::string(kDirectTableCredits) + UsageLines(p);
  for (const Credits& credits : kTableBuilderCredits) {
    if (p.name == std::string(credits.program)) return p.title + std::string(credits.lines) + UsageLines(p);
  }
  ADD_FAILURE() << "no banner is expected of " << p.name << ": add its credits to kTableBuilderCredits";
  return std::string();
}

class EveryBuilder : public ::testing::TestWithParam<Program> {};

// What a wrongly called program says on standard error after its usage.
std::string HelpHint(const std::string& program) {
  return "Run '" + program + " --help' for its usage, what it reads and writes, and its exit statuses.\n";
}

// The entries of the "Exit status:" list of a help text, by status: an entry
// is its line and the lines indented under it.
std::vector<std::pair<int, std::string>> ExitStatuses(const std::string& help) {
  std::vector<std::pair<int, std::string>> entries;
  const size_t begin = help.find("\nExit status:\n");
  if (begin == std::string::npos) return entries;
  const size_t end = help.find("\n\n", begin + 1);
  std::string list = help.substr(begin + 14, end == std::string::npos ? end : end + 1 - (begin + 14));
  size_t at = 0;
  while (at < list.size()) {
    const size_t line_end = std::min(list.find('\n', at), list.size());
    const std::string line = list.substr(at, line_end - at);
    const size_t first = line.find_first_not_of(' ');
    if (first == 2 && std::isdigit(static_cast<unsigned char>(line[2]))) {
      entries.emplace_back(std::stoi(line.substr(2)), line);
    } else if (!entries.empty()) {
      entries.back().second += " " + line.substr(first == std::string::npos ? 0 : first);
    }
    at = line_end + 1;
  }
  return entries;
}

// The "Exit status:" list as the help prints it, up to its empty line.
std::string ExitStatusBlock(const std::string& help) {
  const size_t begin = help.find("Exit status:\n");
  if (begin == std::string::npos) return std::string();
  return help.substr(begin, help.find("\n\n", begin) + 1 - begin);
}

TEST_P(EveryBuilder, WrongArgumentCountShowsTheBannerAndTouchesNothing) {
  const Program& p = GetParam();
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{"out", "extra"}}) {
    Workspace ws(p, true);
    const std::vector<std::string> tables_and_out = ListDir(ws.dir().path());
    RunResult run = ws.Bake(args);
    EXPECT_EQ(run.exit_status, p.family == Family::kTable ? 255 : 0);
    // The banner's bytes stay the family's own; the pointer to the help
    // follows on standard error.
    EXPECT_EQ(run.out, Banner(p));
    EXPECT_EQ(run.err, HelpHint(p.name));
    EXPECT_EQ(ListDir(ws.dir().File("out")), std::vector<std::string>{});
    EXPECT_EQ(ListDir(ws.dir().path()), tables_and_out);
    EXPECT_FALSE(FileExists(ws.dir().File("tempreg.reg")));
  }
}

TEST_P(EveryBuilder, EmptyOutputPathIsRefused) {
  const Program& p = GetParam();
  Workspace ws(p, true);
  const std::vector<std::string> tables_and_out = ListDir(ws.dir().path());
  RunResult run = ws.Bake({""});
  EXPECT_EQ(run.exit_status, p.family == Family::kTable ? 255 : 1);
  EXPECT_EQ(run.out, Banner(p));
  EXPECT_EQ(run.err,
            p.family == Family::kTable
                ? std::string("ERROR: The output path is empty: name the directory for the database.\n") +
                      HelpHint(p.name)
                : std::string("The output path is empty: name the directory that is to receive ") +
                      p.database + ".\n" + HelpHint(p.name));
  EXPECT_EQ(ListDir(ws.dir().File("out")), std::vector<std::string>{});
  EXPECT_EQ(ListDir(ws.dir().path()), tables_and_out);
  EXPECT_FALSE(FileExists(ws.dir().File("tempreg.reg")));
}

TEST_P(EveryBuilder, UnwritableOutputPathWritesNothingAndFails) {
  const Program& p = GetParam();
  Workspace ws(p, true);
  std::vector<std::string> listing = ListDir(ws.dir().path());
  RunResult run = ws.Bake({"missing"});
  EXPECT_EQ(run.exit_status, 1);
  if (p.family == Family::kTable) {
    EXPECT_TRUE(EndsWith(run.out, "Saving database.\n")) << run.out;
    EXPECT_TRUE(EndsWith(testsupport::WithoutWarnings(run.err),
                         std::string("ERROR: Can't write the database \"missing") +
                             platform::kDirectorySeparator + p.database + "\": " +
                             testsupport::FailureText(testsupport::Failure::kNoSuchFolder) + ".\n"))
        << run.err;
  } else {
    EXPECT_TRUE(EndsWith(run.out, "Could not open source file: " +
                                      testsupport::FailureText(testsupport::Failure::kNoSuchFolder) +
                                      "\n"))
        << run.out;
  }
  EXPECT_FALSE(FileExists(ws.dir().File("missing")));
  // Both families leave the converter's file behind, and nothing else.
  listing.push_back("tempreg.reg");
  std::sort(listing.begin(), listing.end());
  EXPECT_EQ(ListDir(ws.dir().path()), listing);
}

TEST_P(EveryBuilder, OutputPathSpellingsAndRunsGiveTheSameBytes) {
  const Program& p = GetParam();
  Workspace ws(p, true);
  std::string first;
  for (const char* argument : {"out", "out/", "out\\", "out"}) {
    std::remove(ws.dir().File(std::string("out/") + p.database).c_str());
    RunResult run = ws.Bake({argument});
    ASSERT_EQ(run.exit_status, 0) << argument << "\n" << run.out << run.err;
    EXPECT_EQ(testsupport::WithoutWarnings(run.err), "") << argument;
    if (first.empty()) first = ws.Database();
    EXPECT_EQ(ws.Database(), first) << argument;
    EXPECT_EQ(ListDir(ws.dir().File("out")), std::vector<std::string>{p.database}) << argument;
  }
  EXPECT_FALSE(first.empty());
}

// "--help" names the tables, the database and the pages; "--version" gives
// one line in the form every program shares. Neither builds anything, and a
// directory named "--help" is still an output path when spelt "./--help".
TEST_P(EveryBuilder, HelpAndVersionAnswerAndBuildNothing) {
  const Program& p = GetParam();
  Workspace ws(p, true);
  RunResult help = ws.Bake({"--help"});
  EXPECT_EQ(help.exit_status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_NE(help.out.find(std::string("Usage: ") + p.name + " <output path>\n"), std::string::npos);
  EXPECT_NE(help.out.find(p.first_table), std::string::npos) << help.out;
  EXPECT_NE(help.out.find(std::string("<output path>/") + p.database), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("README"), std::string::npos);
  EXPECT_NE(help.out.find(std::string(p.name) + ".txt"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("share/doc/bake-toolkit/"), std::string::npos) << help.out;
  RunResult version = ws.Bake({"--version"});
  EXPECT_EQ(version.exit_status, 0);
  EXPECT_EQ(version.out, std::string(p.name) + " (bake toolkit) " BAKE_TOOLKIT_VERSION "\n");
  EXPECT_EQ(ListDir(ws.dir().File("out")), std::vector<std::string>{});
  EXPECT_FALSE(FileExists(ws.dir().File("tempreg.reg")));

  testsupport::MakeDirectory(ws.dir().File("--help"));
  RunResult built = ws.Bake({"./--help"});
  EXPECT_EQ(built.exit_status, 0) << built.out << built.err;
  EXPECT_TRUE(FileExists(ws.dir().File(std::string("--help/") + p.database)));
}

// The help's list of exit statuses tells the truth: each mistaken run ends
// with a status the list has, under an entry that names the mistake.
TEST_P(EveryBuilder, HelpListsTheStatusesItsRunsEndWith) {
  const Program& p = GetParam();
  const bool table = p.family == Family::kTable;
  struct Case {
    const char* what;
    bool with_tables;
    std::vector<std::string> args;
    const char* table_entry;   // words of the table builders' entry
    const char* direct_entry;  // words of the direct builders' entry; null: not tried
  };
  const Case cases[] = {
      {"no argument", true, {}, "a wrong command line", "a wrong argument count"},
      {"two arguments", true, {"out", "extra"}, "a wrong command line", "a wrong argument count"},
      {"empty output path", true, {""}, "an empty output path", "the output path was empty"},
      {"no table at all", false, {"out"}, "tables were missing", "missing"},
      {"unwritable output path", true, {"missing"}, "could not be written", "could not be written"},
      {"a UTF-16 table", true, {"out"}, "could not be read", nullptr},
      {"a good run", true, {"out"}, "the database was written", "the database was written"},
  };
  Workspace help_ws(p, false);
  const RunResult help = help_ws.Bake({"--help"});
  const std::vector<std::pair<int, std::string>> entries = ExitStatuses(help.out);
  ASSERT_FALSE(entries.empty()) << help.out;
  for (const Case& c : cases) {
    const char* entry_words = table ? c.table_entry : c.direct_entry;
    if (entry_words == nullptr) continue;
    Workspace ws(p, c.with_tables);
    if (std::string(c.what) == "a UTF-16 table") {
      const std::string text = ReadFile(ws.dir().File(p.first_table));
      std::string wide = "\xFF\xFE";
      for (char ch : text) wide += std::string{ch, '\0'};
      testsupport::WriteFile(ws.dir().File(p.first_table), wide);
    }
    const RunResult run = ws.Bake(c.args);
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                     [&](const auto& e) { return e.first == run.exit_status; });
    ASSERT_NE(entry, entries.end()) << c.what << ": status " << run.exit_status << " is not listed in\n"
                                    << help.out;
    EXPECT_NE(entry->second.find(entry_words), std::string::npos)
        << c.what << ": status " << run.exit_status << " is listed as \"" << entry->second
        << "\", which does not say \"" << entry_words << "\"";
  }
}

// The programs besides the builders: the same help, the same version form,
// and the pointer to the help after a wrong command line.
TEST(OtherPrograms, HelpVersionAndHint) {
  struct Case {
    const char* name;
    std::vector<std::string> wrong;  // a wrong command line
    int wrong_status;
    std::string err_end;  // how its standard error ends then
  };
  const Case cases[] = {
      {"tabscrub", {}, 0, HelpHint("tabscrub")},  // no argument: its banner, and the hint
      {"hivecast", {}, 2, HelpHint("hivecast")},
      {"bakedump", {}, 2, "(see --help)\n"},
      {"bake", {"--frobnicate"}, 2, HelpHint("bake")},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string program = testsupport::ProgramPath(c.name);
    RunResult help = testsupport::Run(program, {"--help"}, dir.path());
    EXPECT_EQ(help.exit_status, 0) << c.name;
    EXPECT_EQ(help.out.rfind(std::string(c.name) + ": ", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("\nUsage: " + std::string(c.name)), std::string::npos) << help.out;
    EXPECT_FALSE(ExitStatuses(help.out).empty()) << help.out;
    EXPECT_NE(help.out.find(std::string(c.name) + ".txt"), std::string::npos) << help.out;
    RunResult answer = testsupport::Run(program, {"--version"}, dir.path());
    EXPECT_EQ(answer.exit_status, 0) << c.name;
    EXPECT_EQ(answer.out.substr(0, answer.out.find('\n') + 1),
              std::string(c.name) + " (bake toolkit) " BAKE_TOOLKIT_VERSION "\n");
    RunResult wrong = testsupport::Run(program, c.wrong, dir.path());
    EXPECT_EQ(wrong.exit_status, c.wrong_status) << c.name;
    EXPECT_TRUE(EndsWith(wrong.err, c.err_end)) << c.name << ": " << wrong.err;
    EXPECT_EQ(ListDir(dir.path()), std::vector<std::string>{}) << c.name;
  }
}

// The quote stripper's banner keeps its own "v 1.2"; its help and version
// say what that number is beside the toolkit's.
TEST(OtherPrograms, TabscrubExplainsItsBannerVersion) {
  TempDir dir;
  const std::string program = testsupport::ProgramPath("tabscrub");
  const RunResult banner = testsupport::Run(program, {}, dir.path());
  EXPECT_NE(banner.out.find(" v 1.2\n"), std::string::npos) << banner.out;
  EXPECT_EQ(banner.err, HelpHint("tabscrub"));
  for (const char* question : {"--help", "--version"}) {
    const RunResult answer = testsupport::Run(program, {question}, dir.path());
    EXPECT_NE(answer.out.find("\"v 1.2\" is the quote stripper's own version"), std::string::npos)
        << question << ": " << answer.out;
  }
}

// Every program has its page in docs/, and the page's exit statuses are the
// help's, word for word.
TEST(ProgramPages, EachPageHasItsProgramsExitStatuses) {
  std::vector<std::string> names = {"tabscrub", "hivecast", "bakedump", "bake"};
  for (const Program& p : Programs()) names.emplace_back(p.name);
  for (const std::string& name : names) {
    TempDir dir;
    const std::string page =
        ReadFile((std::filesystem::path(BAKE_SOURCE_DIR) / "docs" / (name + ".txt")).string());
    ASSERT_FALSE(page.empty()) << "docs/" << name << ".txt";
    EXPECT_NE(page.find(name + " --help | --version\n"), std::string::npos)
        << "docs/" << name << ".txt does not show how to ask for help";
    const RunResult help = testsupport::Run(testsupport::ProgramPath(name), {"--help"}, dir.path());
    const std::string statuses = ExitStatusBlock(help.out);
    ASSERT_FALSE(statuses.empty()) << help.out;
    const std::string listed = statuses.substr(statuses.find('\n') + 1);
    EXPECT_NE(page.find(listed), std::string::npos)
        << "docs/" << name << ".txt does not list the exit statuses of its help:\n" << listed;
  }
}

#ifdef BAKE_CMAKE_COMMAND
// `cmake --install` puts the README and every program's page beside the
// programs, and an installed program's help names them where they are.
TEST(ProgramPages, InstallPutsThePagesWhereTheHelpSays) {
  TempDir prefix;
  const RunResult install = testsupport::Run(
      BAKE_CMAKE_COMMAND, {"--install", BAKE_BINARY_DIR, "--prefix", prefix.path()}, prefix.path());
  ASSERT_EQ(install.exit_status, 0) << install.out << install.err;
  const std::filesystem::path docs = std::filesystem::path(prefix.path()) / "share/doc/bake-toolkit";
  EXPECT_EQ(ReadFile((docs / "README.md").string()),
            ReadFile((std::filesystem::path(BAKE_SOURCE_DIR) / "README.md").string()));
  std::vector<std::string> names = {"tabscrub", "hivecast", "bakedump", "bake"};
  for (const Program& p : Programs()) names.emplace_back(p.name);
  for (const std::string& name : names) {
    EXPECT_TRUE(FileExists((docs / (name + ".txt")).string())) << name;
    const RunResult help = testsupport::Run(
        (std::filesystem::path(prefix.path()) / "bin" / name).string(), {"--help"}, prefix.path());
    EXPECT_NE(help.out.find("Its page: " + (docs / (name + ".txt")).string() + "\nThe README: " +
                            (docs / "README.md").string() + "\n"),
              std::string::npos)
        << help.out;
  }
}
#endif

INSTANTIATE_TEST_SUITE_P(Programs, EveryBuilder, ::testing::ValuesIn(Programs()),
                         [](const ::testing::TestParamInfo<Program>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
