// The behaviours every builder shares through its program frame, as one table
// of cases over all builders: the usage banner, an empty or unwritable output
// path, missing tables, the spellings of the output path, and the same bytes
// from the same tables. The table builders and the direct-table builders are
// two families with their own exit statuses and message destinations.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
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

TEST_P(EveryBuilder, WrongArgumentCountShowsTheBannerAndTouchesNothing) {
  const Program& p = GetParam();
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{"out", "extra"}}) {
    Workspace ws(p, true);
    const std::vector<std::string> tables_and_out = ListDir(ws.dir().path());
    RunResult run = ws.Bake(args);
    EXPECT_EQ(run.exit_status, p.family == Family::kTable ? 255 : 0);
    EXPECT_EQ(run.out, Banner(p));
    EXPECT_EQ(run.err, "");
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
                ? std::string("ERROR: The output path is empty: name the directory for the database.\n")
                : std::string("The output path is empty: name the directory that is to receive ") +
                      p.database + ".\n");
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

TEST_P(EveryBuilder, MissingTablesAreNamed) {
  const Program& p = GetParam();
  Workspace ws(p, false);
  RunResult run = ws.Bake({"out"});
  EXPECT_EQ(run.exit_status, 0);
  if (p.family == Family::kTable) {
    // Each missing table leaves its list empty; the database is still written.
    EXPECT_NE(run.out.find(std::string("Can't open file \"") + p.first_table + "\".\n"),
              std::string::npos)
        << run.out;
    EXPECT_TRUE(EndsWith(run.out, "Saving database.\n"));
    EXPECT_TRUE(EndsWith(ws.Database(), testsupport::DatabaseTail()));
  } else {
    EXPECT_EQ(run.out, std::string("Can't open file: ") + p.first_table + "\n");
    EXPECT_FALSE(ws.HasDatabase());
  }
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

// "--help" names the tables, the database and the README; "--version" gives
// one line. Neither builds anything, and a directory named "--help" is still
// an output path when spelt "./--help".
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
  RunResult version = ws.Bake({"--version"});
  EXPECT_EQ(version.exit_status, 0);
  EXPECT_EQ(version.out.rfind(std::string(p.name) + " (bake toolkit) ", 0), 0u) << version.out;
  EXPECT_EQ(ListDir(ws.dir().File("out")), std::vector<std::string>{});
  EXPECT_FALSE(FileExists(ws.dir().File("tempreg.reg")));

  testsupport::MakeDirectory(ws.dir().File("--help"));
  RunResult built = ws.Bake({"./--help"});
  EXPECT_EQ(built.exit_status, 0) << built.out << built.err;
  EXPECT_TRUE(FileExists(ws.dir().File(std::string("--help/") + p.database)));
}

// The converter and the quotation-mark remover answer the same two questions
// with the same version.
TEST(OtherPrograms, HelpAndVersionAnswer) {
  RunResult builder = testsupport::Run(testsupport::ProgramPath("switchbake"), {"--version"}, ".");
  const std::string version = builder.out.substr(builder.out.find(") ") + 2);
  for (const char* name : {"tabscrub", "hivecast"}) {
    TempDir dir;
    RunResult help = testsupport::Run(testsupport::ProgramPath(name), {"--help"}, dir.path());
    EXPECT_EQ(help.exit_status, 0) << name;
    EXPECT_EQ(help.out.rfind(std::string(name) + ": ", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("Exit status:"), std::string::npos) << help.out;
    RunResult answer = testsupport::Run(testsupport::ProgramPath(name), {"--version"}, dir.path());
    EXPECT_EQ(answer.exit_status, 0) << name;
    EXPECT_EQ(answer.out, std::string(name) + " (bake toolkit) " + version);
    EXPECT_EQ(ListDir(dir.path()), std::vector<std::string>{}) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, EveryBuilder, ::testing::ValuesIn(Programs()),
                         [](const ::testing::TestParamInfo<Program>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
