// The builders' findings as data: with BAKE_DIAGNOSTICS naming a file, each
// builder appends one JSON line per warning or error it prints, in the order
// it prints them; without the variable its output, its statuses and its
// database stay exactly as they are. One table of cases over the families:
// a table builder, speechbake and journalbake, on small fixtures made from
// the example tables; and the table whose header names none of its columns.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace {

using testsupport::FileExists;
using testsupport::ListDir;
using testsupport::ReadFile;
using testsupport::RunResult;
using testsupport::TempDir;
using testsupport::WriteFile;

// Replaces the first `from` in the table `name` of `dir`.
void Edit(const TempDir& dir, const std::string& name, const std::string& from, const std::string& to) {
  // Reads the whole table, replaces only the first match, and writes it back; if `from` is absent,
  // the ASSERT returns from Edit alone, so the table stays as it was, the test is marked failed
  // and the caller carries on.
  std::string text = ReadFile(dir.File(name));
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " in " << name;
  text.replace(at, from.size(), to);
  WriteFile(dir.File(name), text);
}

// A table saved as UTF-16, which every builder refuses.
const std::string kUtf16 = std::string("\xFF\xFE", 2) + std::string("N\0a\0m\0e\0", 8);

// The database a run must not replace.
const std::string kOlderDatabase = "an older database";

// One row of the case table: the program and its database under out/, the edit made to the copied
// example tables, the exit status expected, and whether the older database must be replaced.
struct Case {
  const char* name;
  const char* program;
  const char* database;
  std::function<void(const TempDir&)> prepare;
  int status;
  bool writes_database;
  // The findings without their texts, as a JSON array.
  const char* findings;
};

// The order matters: the tests after the suite take kCases[0] and kCases[2] by index.
const Case kCases[] = {
    {"TableBuilderErrorIsOneFindingWithItsLocatedLine", "gearbake", "items.idb",
     [](const TempDir& dir) {
       Edit(dir, "Weapons.txt", "Short Sword\tSword\t", "Short Sword\tSwrod\t");
       Edit(dir, "Weapons.txt", "\t60\t2.7\t", "\tsixty\t2.7\t");
     },
     0, true,
     R"([{"severity":"error","table":"Weapons.txt","line":3,"column":"B","header":"Weapon Type",
          "word":"Swrod","suggestion":"sword"},
         {"severity":"warning","table":"Weapons.txt","line":3,"column":"O","header":"General Price",
          "word":"sixty"}])"},
    {"HeaderWarningsComeBeforeTheRows", "switchbake", "levers.ldb",
     [](const TempDir& dir) {
       // The header edit gives two line-1 warnings, one with no column and one naming column D
       // with its suggestion; both come before the line-2 warning for the broken value.
       Edit(dir, "LeverPrototypes.txt", "\tScale\t", "\tScael\t");
       Edit(dir, "LeverPrototypes.txt", "1.5, 2.5", "1.5, x");
     },
     0, true,
     R"([{"severity":"warning","table":"LeverPrototypes.txt","line":1},
         {"severity":"warning","table":"LeverPrototypes.txt","line":1,"column":"D","header":"Scael",
          "word":"Scael","suggestion":"Scale"},
         {"severity":"warning","table":"LeverPrototypes.txt","line":2,"column":"B","header":"Place1",
          "word":"1.5, x"}])"},
    {"QuotedHeaderFailsTheTable", "switchbake", "levers.ldb",
     [](const TempDir& dir) {
       // Quotes every header cell: the whole first line is wrapped, then each tab becomes
       // quote-tab-quote, so "Name\tScale" becomes "\"Name\"\t\"Scale\"".
       std::string text = ReadFile(dir.File("LeverPrototypes.txt"));
       const size_t end = text.find('\n');
       std::string header = "\"" + text.substr(0, end) + "\"";
       // A tab found at index 2 is replaced by three characters at 2..4, so the search goes on
       // from 5 and never finds the same tab again.
       for (size_t at = 0; (at = header.find('\t', at)) != std::string::npos; at += 3) {
         header.replace(at, 1, "\"\t\"");
       }
       // text.substr(end) begins at the header's own newline, so every row is kept as it was.
       WriteFile(dir.File("LeverPrototypes.txt"), header + text.substr(end));
     },
     1, false,
     R"([{"severity":"error","table":"LeverPrototypes.txt","line":1},
         {"severity":"error"}])"},
    {"SpeechUnknownSituation", "speechbake", "acks.db",
     [](const TempDir& dir) { Edit(dir, "HeroAcks.txt", "Aldric\tSelection\taldric_sel_02", "Aldric\tSelectoin\taldric_sel_02"); },
     1, false,
     R"([{"severity":"error","table":"HeroAcks.txt","line":3,"column":"B","word":"Selectoin"}])"},
    {"SpeechTableNotTextAndTableMissing", "speechbake", "acks.db",
     [](const TempDir& dir) {
       // One table is unreadable and another is missing; the expected findings list the error for
       // the unreadable table before the warning for the missing one.
       std::filesystem::remove(dir.File("HeroNotifies.txt"));
       WriteFile(dir.File("NPCs.txt"), kUtf16);
     },
     1, false,
     R"([{"severity":"error","table":"NPCs.txt"},
         {"severity":"warning","table":"HeroNotifies.txt"}])"},
    {"QuestsTableNotTextAndTableMissing", "journalbake", "quests.qdb",
     [](const TempDir& dir) {
       std::filesystem::remove(dir.File("Quests.txt"));
       WriteFile(dir.File("Briefing.txt"), kUtf16);
     },
     1, false,
     R"([{"severity":"error","table":"Briefing.txt"},
         {"severity":"warning","table":"Quests.txt"}])"},
};

// Lets gtest print a failing case by its name instead of its bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// A fixture of the case: the program's example tables, edited, and an
// output folder holding an older database.
class Fixture {
 public:
  // The case's edit runs only on the copied example tables; out/ and its older database are made
  // afterwards, so every run starts beside the same older text.
  explicit Fixture(const Case& c) : case_(c) {
    const std::filesystem::path examples = std::filesystem::path(BAKE_SOURCE_DIR) / "examples" / c.program;
    for (const auto& entry : std::filesystem::directory_iterator(examples)) {
      std::filesystem::copy_file(entry.path(), dir_.File(entry.path().filename().string()));
    }
    c.prepare(dir_);
    testsupport::MakeDirectory(dir_.File("out"));
    WriteFile(Database(), kOlderDatabase);
  }
  // Runs the program in the fixture's folder with the single argument "out"; env adds variables
  // such as BAKE_DIAGNOSTICS.
  RunResult Bake(const std::vector<std::string>& env = {}) const {
    return testsupport::Run(testsupport::ProgramPath(case_.program), {"out"}, dir_.path(), env);
  }
  std::string Database() const { return dir_.File(std::string("out/") + case_.database); }
  const TempDir& dir() const { return dir_; }

 private:
  // Held by reference, so the Case must outlive the Fixture.
  const Case& case_;
  TempDir dir_;
};

// Splits on '\n': a final newline adds no empty entry, and empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class Diagnostics : public ::testing::TestWithParam<Case> {};

TEST_P(Diagnostics, FindingsFollowWhatIsPrinted) {
  const Case& c = GetParam();
  Fixture fixture(c);
  TempDir elsewhere;
  const std::string file = elsewhere.File("findings.jsonl");
  const RunResult run = fixture.Bake({"BAKE_DIAGNOSTICS=" + testsupport::NativePath(file)});
  EXPECT_EQ(run.exit_status, c.status) << run.err;
  // When writes_database is false, the older text must still be in place after the run.
  EXPECT_EQ(ReadFile(fixture.Database()) != kOlderDatabase, c.writes_database);

  const nlohmann::json expected = nlohmann::json::parse(c.findings);
  const std::vector<std::string> lines = Lines(ReadFile(file));
  // The counts must agree before the loop, so that lines[i] and expected[i] line up.
  ASSERT_EQ(lines.size(), expected.size()) << ReadFile(file) << run.err;
  const std::vector<std::string> printed = Lines(run.err);
  size_t next_printed = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    nlohmann::json finding = nlohmann::json::parse(lines[i]);
    const std::string text = finding.at("text");
    // Each text is a line of standard error, in the same order.
    while (next_printed < printed.size() && printed[next_printed] != text) ++next_printed;
    EXPECT_LT(next_printed, printed.size()) << text << " is not printed in order:\n" << run.err;
    // Stepping past the match means two findings with the same text need two separate printed
    // lines.
    ++next_printed;
    // The text is dropped so the expected arrays list only the other fields; nlohmann object
    // equality ignores key order.
    finding.erase("text");
    EXPECT_EQ(finding, expected[i]) << text;
  }
}

// Three fixtures from the same case give each run its own folder and its own older database.
TEST_P(Diagnostics, WithoutTheVariableNothingChanges) {
  const Case& c = GetParam();
  Fixture told(c);
  Fixture quiet(c);
  Fixture refused(c);
  TempDir elsewhere;
  const RunResult with = told.Bake({"BAKE_DIAGNOSTICS=" + testsupport::NativePath(elsewhere.File("d.jsonl"))});
  const RunResult without = quiet.Bake();
  // A file that cannot be opened for appending (a folder) is passed over.
  const RunResult unopened = refused.Bake({"BAKE_DIAGNOSTICS=" + testsupport::NativePath(elsewhere.path())});
  // The messages name the fixture's own folder.
  const auto err_of = [](const RunResult& run, const Fixture& fixture) {
    // Every copy of the fixture's folder becomes "<dir>", so runs made in different temporary
    // folders compare equal.
    std::string err = run.err;
    const std::string folder = fixture.dir().path();
    for (size_t at = 0; (at = err.find(folder, at)) != std::string::npos;) err.replace(at, folder.size(), "<dir>");
    return err;
  };
  EXPECT_EQ(with.exit_status, without.exit_status);
  EXPECT_EQ(unopened.exit_status, without.exit_status);
  EXPECT_EQ(with.out, without.out);
  EXPECT_EQ(unopened.out, without.out);
  EXPECT_EQ(err_of(with, told), err_of(without, quiet));
  EXPECT_EQ(err_of(unopened, refused), err_of(without, quiet));
  EXPECT_EQ(ReadFile(told.Database()), ReadFile(quiet.Database()));
  EXPECT_EQ(ReadFile(refused.Database()), ReadFile(quiet.Database()));
  // The findings files are written in `elsewhere`, so the fixture folders themselves must list the
  // same entries.
  EXPECT_EQ(ListDir(told.dir().path()), ListDir(quiet.dir().path()));
  EXPECT_EQ(ListDir(refused.dir().path()), ListDir(quiet.dir().path()));
}

// Test names come from Case::name, so each name must be unique and made only of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Diagnostics, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// The file starts with one earlier line, and kCases[0] expects two findings per run, so two runs
// must leave 1 + 2 + 2 = 5 lines.
TEST(DiagnosticsFile, IsAppendedToRunAfterRun) {
  Fixture fixture(kCases[0]);
  TempDir elsewhere;
  const std::string file = elsewhere.File("findings.jsonl");
  WriteFile(file, "{\"earlier\":true}\n");
  const std::vector<std::string> env = {"BAKE_DIAGNOSTICS=" + testsupport::NativePath(file)};
  fixture.Bake(env);
  fixture.Bake(env);
  const std::vector<std::string> lines = Lines(ReadFile(file));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "{\"earlier\":true}");
  // The second run repeats the first run's findings line for line.
  EXPECT_EQ(lines[1], lines[3]);
  EXPECT_EQ(lines[2], lines[4]);
}

// Runs the quoted-header case with no BAKE_DIAGNOSTICS and checks the exact texts; the standard
// output line has no trailing newline.
TEST(HeaderNamingNoColumn, QuotedHeaderSaysHowToMendIt) {
  Fixture fixture(kCases[2]);
  const RunResult run = fixture.Bake();
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.out, "Building levers list:");
  EXPECT_EQ(run.err,
            "LeverPrototypes.txt:1: error: the header names none of the table's columns (its cells are in "
            "quotation marks: run tabscrub on it, or bake with --scrub)\n"
            "ERROR: No database was written: 1 table could not be turned into records; an older database "
            "stays as it was.\n");
  EXPECT_EQ(ReadFile(fixture.Database()), kOlderDatabase);
}

// None of the header's cells is a column the builder reads, and there is one data row; the run
// fails, and since out/ starts empty, no database may appear.
TEST(HeaderNamingNoColumn, OtherHeaderNamesColumnsExpected) {
  TempDir dir;
  WriteFile(dir.File("LeverPrototypes.txt"), "Lever\tWhere\nGate Lever\t1.5\n");
  testsupport::MakeDirectory(dir.File("out"));
  const RunResult run = testsupport::Run(testsupport::ProgramPath("switchbake"), {"out"}, dir.path());
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_NE(run.err.find("LeverPrototypes.txt:1: error: the header names none of the table's columns (it is "
                         "read by columns such as \"Name\""),
            std::string::npos)
      << run.err;
  EXPECT_FALSE(FileExists(dir.File("out/levers.ldb")));

  // A header without rows, or naming one column, builds as ever.
  for (const char* table : {"Lever\tWhere\n", "Name\tWhere\nGate Lever\t1.5\n"}) {
    WriteFile(dir.File("LeverPrototypes.txt"), table);
    const RunResult built = testsupport::Run(testsupport::ProgramPath("switchbake"), {"out"}, dir.path());
    EXPECT_EQ(built.exit_status, 0) << table << built.err;
    EXPECT_TRUE(FileExists(dir.File("out/levers.ldb"))) << table;
  }
}

}  // namespace
