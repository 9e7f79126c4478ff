// A table builder's whole run through its frame (RunBuilderProgram), on small
// tables: what it prints on both streams, its exit status, the database it
// saves and the last registry file it leaves behind. The run's registry is
// the one of the last table converted, also when a later table is missing,
// and also when the run stopped in the middle of a table.
#include "buildlib/builder_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace buildlib {
namespace {

using testsupport::TempDir;

// A record of a row; a row whose "Word" is "errors" reports three errors.
struct Thing {
  std::string name;
  int32_t a = 0;
  std::string word;
  int32_t errors = 0;

  void Describe(FieldVisitor& v) {
    Declare(v, 1, "Name", name, TextCell("Name", ""));
    Declare(v, 2, "A", a, IntCell("A", 0));
    Declare(v, 3, "Word", word, TextCell("Word", ""));
    Declare(v, 4, "Errors", errors, Logic([this](const Row& row) {
              if (word != "errors") return;
              for (int i = 0; i < 3; ++i) row.run().ReportError("Error in %s.\n", name.c_str());
            }));
  }
};

struct Things {
  std::vector<Thing> things;
  std::vector<Thing> more;
  void Describe(FieldVisitor& v) {
    Declare(v, 1, "Things", things);
    Declare(v, 2, "More", more);
  }
};

int BuildThings(RunContext& run, Things& database, const TableSpec& table) {
  return BuildList(run, table, &database.things);
}

int BuildMore(RunContext& run, Things& database, const TableSpec& table) {
  return BuildList(run, table, &database.more);
}

const char* const kCredits[] = {"Compiles T.txt and U.txt.\n"};

const ListStep<Things> kSteps[] = {
    {{"Building things:", "T.txt", HeaderKind::kOneRow}, BuildThings},
    {{"Building more:", "U.txt", HeaderKind::kOneRow}, BuildMore},
};

const BuilderProgram<Things> kProgram = {{"Things database builder.\n", kCredits, "thingbake"}, "things.tdb",
                                         kSteps};

struct Outcome {
  std::string out, err;
  int status = 0;
  bool saved = false;
  std::string registry;  // the last registry file; empty when none was left
  std::vector<std::string> files;
};

// Runs the builder in a fresh folder holding the tables given (null: none).
Outcome RunBuilder(const char* things, const char* more) {
  TempDir dir;
  testsupport::ScopedWorkspace workspace(dir.path(), testsupport::BinDirectory());
  if (things != nullptr) testsupport::WriteFile("T.txt", things);
  if (more != nullptr) testsupport::WriteFile("U.txt", more);
  testsupport::MakeDirectory("out");
  const char* argv[] = {"thingbake", "out", nullptr};
  Outcome outcome;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  outcome.status = RunBuilderProgram(2, const_cast<char**>(argv), kProgram);
  outcome.out = testing::internal::GetCapturedStdout();
  outcome.err = testing::internal::GetCapturedStderr();
  outcome.saved = !testsupport::ListDir("out").empty();
  outcome.files = testsupport::ListDir(".");
  for (const std::string& file : outcome.files) {
    if (file == "tempreg.reg") outcome.registry = testsupport::ReadFile("tempreg.reg");
  }
  return outcome;
}

constexpr char kThings[] = "Name\tA\tWord\nOne\t1\tplain\nTwo\t2\tplain\n";
constexpr char kMore[] = "Name\tA\tWord\nSix\tx\tplain\n";

TEST(BuilderRunTest, TheRunLeavesTheLastConvertedTablesRegistry) {
  struct Case {
    const char* name;
    const char* things;
    const char* more;
    int status;
    bool saved;
    const char* out;
    const char* err_end;        // what standard error ends with
    const char* registry_row;    // a row name the registry file holds; null: no file is left
    const char* registry_lacks;  // one it does not
  };
  const Case cases[] = {
      {"both tables build", kThings, kMore, 0, true,
       "Building things:..\nBuilding more:.\nSaving database.\n",
       "U.txt:2: warning: column B \"A\": \"x\" is not a number; 0 was used\n1 warning in 1 table\n", "Six",
       "Two"},
      {"a missing later table leaves the earlier registry", kThings, nullptr, 0, true,
       "Building things:..\nBuilding more:Can't open file \"U.txt\".\nSaving database.\n", "", "Two", "Six"},
      // Its registry, placed ahead of its turn, replaced the earlier one and
      // goes with the table.
      {"a later table that fails leaves no registry", kThings, "Other\tB\nSix\t1\n", 1, false,
       "Building things:..\nBuilding more:",
       "1 table could not be turned into records; an older database stays as it was.\n", nullptr, nullptr},
      {"the tenth error stops the run in its table, whose registry stays",
       "Name\tA\tWord\nOne\t1\terrors\nTwo\t2\terrors\nThree\t3\terrors\nFour\t4\terrors\nFive\t5\tplain\n",
       kMore, 255, false, "Building things:....",
       "ERROR: Error in Four.\nThe run stopped at the tenth error; no database was written.\n", "Four",
       "Six"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = RunBuilder(c.things, c.more);
    EXPECT_EQ(outcome.status & 0xFF, c.status) << c.name;
    EXPECT_EQ(outcome.saved, c.saved) << c.name;
    EXPECT_EQ(outcome.out, c.out) << c.name;
    EXPECT_TRUE(outcome.err.ends_with(c.err_end)) << c.name << "\n" << outcome.err;
    // Nothing but the tables, the output folder and the last registry is left.
    std::vector<std::string> expected;
    if (c.things != nullptr) expected.emplace_back("T.txt");
    if (c.more != nullptr) expected.emplace_back("U.txt");
    expected.emplace_back("out");
    if (c.registry_row != nullptr) expected.emplace_back("tempreg.reg");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(outcome.files, expected) << c.name;
    if (c.registry_row == nullptr) continue;
    EXPECT_NE(outcome.registry.find(c.registry_row), std::string::npos) << c.name;
    EXPECT_EQ(outcome.registry.find(c.registry_lacks), std::string::npos) << c.name;
  }
}

}  // namespace
}  // namespace buildlib
