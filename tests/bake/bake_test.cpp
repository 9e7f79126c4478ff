// `bake` end to end: the real program on a data folder made from the
// examples, its databases compared with each builder run in a folder of its
// own; the incremental build, failures, the options, a killed run, two bakes
// on one output folder, watching, and `bake check` on clean and broken data.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/child_process.h"
#include "platform/system_file.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

using testsupport::ReadFile;
using testsupport::RunResult;
using testsupport::TempDir;
using testsupport::WriteFile;

// One builder program, by its executable name, and the database file it writes into the output
// folder.
struct Builder {
  const char* name;
  const char* database;
};

// All eight builders bake runs. Tests index it directly, kBuilders[0] being talentbake and
// kBuilders[1] gearbake, and the summary counts they expect (8 written, 7 unchanged and so on)
// follow its size.
const Builder kBuilders[] = {
    {"talentbake", "perks.pdb"},  {"gearbake", "items.idb"},   {"creaturebake", "units.udb"},
    {"magicbake", "spells.sdb"},  {"trailbake", "prints.db"},  {"switchbake", "levers.ldb"},
    {"speechbake", "acks.db"},    {"journalbake", "quests.qdb"},
};

// The example data folder of the source tree, one subfolder per builder; tests work on copies of
// it and never write it.
const fs::path kExamples = fs::path(BAKE_SOURCE_DIR) / "examples";

// The copies are dated a minute back, as tables saved a while ago: bake
// waits for a table saved within the last second to hold still.
void CopyFolder(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  for (const auto& entry : fs::directory_iterator(from)) {
    const fs::path copy = to / entry.path().filename();
    if (entry.is_directory()) {
      CopyFolder(entry.path(), copy);
    } else {
      // Overwriting lets a later call lay one folder over another, as the broken world is laid
      // over the examples, replacing only the files it holds.
      fs::copy_file(entry.path(), copy, fs::copy_options::overwrite_existing);
      // Only files are dated back; folders keep the times of their creation.
      fs::last_write_time(copy, fs::file_time_type::clock::now() - std::chrono::minutes(1));
    }
  }
}

// Every file under `folder` with its bytes, by relative path.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  // A missing folder gives an empty map, so a before-and-after comparison still works when nothing
  // exists.
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).generic_string();
    // A folder is recorded as a marker rather than bytes, so a folder added or removed changes the
    // map just as a file would.
    files[name] = entry.is_directory() ? std::string("<folder>") : ReadFile(entry.path().string());
  }
  return files;
}

fs::file_time_type Mtime(const fs::path& path) { return fs::last_write_time(path); }

// Runs the built bake executable with `args` in `cwd`, collecting its exit status and both
// outputs.
RunResult Bake(const std::vector<std::string>& args, const std::string& cwd) {
  return testsupport::Run(testsupport::ProgramPath("bake"), args, cwd);
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The databases each builder writes in a folder of its own from `data`.
std::map<std::string, std::string> Reference(const fs::path& data) {
  std::map<std::string, std::string> databases;
  for (const Builder& builder : kBuilders) {
    // Each builder gets fresh folders: its tables are copied into the working folder and its only
    // argument is the output folder, so the result is what the builder writes by itself, without
    // bake.
    TempDir dir;
    CopyFolder(data / builder.name, dir.path());
    TempDir out;
    testsupport::Run(testsupport::ProgramPath(builder.name), {out.path()}, dir.path());
    databases[builder.database] = ReadFile(out.File(builder.database));
  }
  return databases;
}

const std::map<std::string, std::string>& ExampleReference() {
  // Static, so the eight builder runs happen only at the first call in the test process; the
  // examples are never changed, so the result stays valid for every later test.
  static const std::map<std::string, std::string> reference = Reference(kExamples);
  return reference;
}

// Whether `done` holds within `seconds`, asked every tenth of a second.
template <class Done>
bool WaitFor(int seconds, Done done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // One last check after the deadline, so a condition that became true during the final sleep
  // still counts.
  return done();
}

// A work folder with a copy of the examples as its data folder.
class BakeTest : public ::testing::Test {
 protected:
  // Each test starts from a fresh copy in its own work folder; out() is not created here.
  void SetUp() override { CopyFolder(kExamples, data()); }
  fs::path data() const { return fs::path(dir_.path()) / "data"; }

  // Starts `bake --watch` on the data folder, its standard output into
  // `said`; true once it says it is watching.
  bool StartWatching(platform::ChildProcess* child, const std::string& said) {
    // The child's working folder, then its standard output and standard error files; the output
    // goes to `said` so the test can read it while the child runs.
    const int started = child->Start(testsupport::ProgramPath("bake"),
                                     {"--watch", data().string(), out().string()},
                                     {dir_.path(), said, (fs::path(dir_.path()) / "watch.err").string()});
    EXPECT_EQ(started, 0);
    // Polled every 100 ms through WaitFor for up to 120 s; a child that could not be started is
    // not waited for.
    const bool watching =
        started == 0 && WaitFor(120, [&] { return Contains(ReadFile(said), "bake: watching"); });
    EXPECT_TRUE(watching) << ReadFile(said);
    return watching;
  }
  fs::path out() const { return fs::path(dir_.path()) / "out"; }
  // The data and output folders are appended last, so options always come first and every call
  // builds the same pair of folders.
  RunResult Run(std::vector<std::string> args = {}) {
    args.push_back(data().string());
    args.push_back(out().string());
    return Bake(args, dir_.path());
  }
  std::string Database(const char* name) const { return ReadFile((out() / name).string()); }
  std::map<std::string, fs::file_time_type> Mtimes() const {
    std::map<std::string, fs::file_time_type> times;
    // Keyed by builder name; std::filesystem::last_write_time throws when a database is missing
    // from out().
    for (const Builder& builder : kBuilders) times[builder.name] = Mtime(out() / builder.database);
    return times;
  }
  // The test's work folder; data(), out() and the watch files lie inside it.
  TempDir dir_;
};

TEST_F(BakeTest, EveryDatabaseIsTheBuildersOwnAndTheDataFolderIsNotWritten) {
  // Taken before the run, so the final comparison shows that bake only read the data folder.
  const auto before = Contents(data());
  const RunResult run = Run();
  ASSERT_EQ(run.exit_status, 0) << run.out << run.err;
  for (const Builder& builder : kBuilders) {
    // EXPECT_TRUE on == reports only the database name on a mismatch, rather than printing both
    // binary contents.
    EXPECT_TRUE(Database(builder.database) == ExampleReference().at(builder.database))
        << builder.database;
    EXPECT_TRUE(Contains(run.out, std::string(builder.name))) << run.out;
    EXPECT_TRUE(testsupport::FileExists((out() / ".bake" / "logs" / (std::string(builder.name) + ".log")).string()));
  }
  // A first run into an empty output folder counts all eight builders as written.
  EXPECT_TRUE(Contains(run.out, "bake: 8 written, 0 unchanged, 0 failed, 0 skipped; 0 warnings"))
      << run.out;
  EXPECT_TRUE(Contains(run.out, "% of the 10,000,000-byte limit")) << run.out;
  EXPECT_EQ(Contents(data()), before);
  // Nothing of the scratch folders is left.
  // On Windows a file of a builder that has just ended can still be held for a
  // moment, so its scratch folder may only go at the next run.
#ifndef _WIN32
  EXPECT_FALSE(fs::exists(out() / ".bake" / "work"));
#endif
  // The builder's standard output is kept whole.
  EXPECT_TRUE(Contains(ReadFile((out() / ".bake" / "logs" / "switchbake.log").string()),
                       "Building levers list:"));
}

TEST_F(BakeTest, ASecondRunWritesNothing) {
  ASSERT_EQ(Run().exit_status, 0);
  // Taken after the first run: the second must leave every database's time and the state file
  // exactly as they were.
  const auto times = Mtimes();
  const auto state = ReadFile((out() / ".bake" / "state.json").string());
  const RunResult again = Run();
  EXPECT_EQ(again.exit_status, 0) << again.err;
  EXPECT_TRUE(Contains(again.out, "bake: 0 written, 8 unchanged")) << again.out;
  EXPECT_EQ(Mtimes(), times);
  EXPECT_EQ(ReadFile((out() / ".bake" / "state.json").string()), state);
}

TEST_F(BakeTest, AChangedTableRebuildsOnlyItsBuilder) {
  ASSERT_EQ(Run().exit_status, 0);
  auto times = Mtimes();
  // Same size, same time stamp: only the content tells.
  const fs::path levers = data() / "switchbake" / "LeverPrototypes.txt";
  const auto stamp = Mtime(levers);
  std::string table = ReadFile(levers.string());
  const size_t at = table.find("Gate Lever");
  ASSERT_NE(at, std::string::npos);
  // Ten bytes replace ten bytes, so the file size does not change.
  table.replace(at, 10, "Gate Levar");
  WriteFile(levers.string(), table);
  // With the old stamp put back, neither size nor time differs, and bake can notice the change
  // only by the bytes.
  fs::last_write_time(levers, stamp);
  const RunResult run = Run();
  EXPECT_EQ(run.exit_status, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "bake: 1 written, 7 unchanged")) << run.out;
  // Builder names are padded to 13 columns: "switchbake" has 10 characters, so 3 spaces follow it.
  EXPECT_TRUE(Contains(run.out, "switchbake   written")) << run.out;
  const auto now = Mtimes();
  for (const Builder& builder : kBuilders) {
    // Every other builder's database keeps its time, so only switchbake was written.
    if (std::string(builder.name) != "switchbake") {
      EXPECT_EQ(now.at(builder.name), times.at(builder.name)) << builder.name;
    }
  }
  EXPECT_TRUE(Contains(Database("levers.ldb"), "Gate Levar"));
}

TEST_F(BakeTest, ADatabaseChangedOrDeletedInTheOutputIsRebuilt) {
  ASSERT_EQ(Run().exit_status, 0);
  // One database removed and one overwritten, with the tables unchanged: bake must notice both
  // from the output folder itself.
  fs::remove(out() / "levers.ldb");
  WriteFile((out() / "items.idb").string(), "damaged");
  const RunResult run = Run();
  EXPECT_EQ(run.exit_status, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "bake: 2 written, 6 unchanged")) << run.out;
  EXPECT_TRUE(Database("levers.ldb") == ExampleReference().at("levers.ldb"));
  EXPECT_TRUE(Database("items.idb") == ExampleReference().at("items.idb"));
}

TEST_F(BakeTest, AFailingBuilderKeepsItsOlderDatabaseAndTheOthersAreBuilt) {
  ASSERT_EQ(Run().exit_status, 0);
  const std::string old_perks = Database("perks.pdb");
  // A table saved as UTF-16, which the builders refuse; and a change elsewhere.
  WriteFile((data() / "talentbake" / "Perks.txt").string(), std::string("\xFF\xFEN\0a\0", 6));
  // Removing levers.ldb gives switchbake work to do, so the run shows a success beside the
  // failure.
  fs::remove(out() / "levers.ldb");
  const RunResult run = Run();
  // Exit status 1 marks a failed build; 2 is kept for wrong command lines and folders.
  EXPECT_EQ(run.exit_status, 1) << run.out;
  EXPECT_TRUE(Contains(run.out, "talentbake   failed")) << run.out;
  EXPECT_TRUE(Contains(run.out, "talentbake/Perks.txt")) << run.out;
  EXPECT_TRUE(Contains(run.out, "perks.pdb of an earlier run kept")) << run.out;
  // switchbake written, six unchanged, talentbake failed.
  EXPECT_TRUE(Contains(run.out, "1 written, 6 unchanged, 1 failed")) << run.out;
  EXPECT_TRUE(Database("perks.pdb") == old_perks);
  EXPECT_TRUE(Database("levers.ldb") == ExampleReference().at("levers.ldb"));
}

TEST_F(BakeTest, WarningsAreShownUnderTheirBuilderWithDataPaths) {
  std::string perks = ReadFile((data() / "talentbake" / "Perks.txt").string());
  // The tabs on both sides keep the match to a whole cell; seven bytes replace seven.
  const size_t at = perks.find("\tMelee\t");
  ASSERT_NE(at, std::string::npos);
  perks.replace(at, 7, "\tMeele\t");
  WriteFile((data() / "talentbake" / "Perks.txt").string(), perks);
  const RunResult run = Run();
  // A skill that is not in either block is only a warning, so the build still exits 0.
  EXPECT_EQ(run.exit_status, 0) << run.out;
  // The suggestion comes out in lower case because Perk::FindSkillBlocks matches the skill blocks
  // against the lowered skill text.
  EXPECT_TRUE(Contains(run.out,
                       "    talentbake/Perks.txt:2: warning: column F \"Skill\": \"Meele\" is not a "
                       "skill; no skill was used; did you mean \"melee\"?\n"))
      << run.out;
  EXPECT_TRUE(Contains(run.out, "1 warning")) << run.out;
  // --strict fails on it, even when nothing is built again.
  const RunResult strict = Run({"--strict"});
  EXPECT_EQ(strict.exit_status, 1) << strict.out;
  // Perks.txt has not changed since the first run, so talentbake is not built again, yet the
  // warning still fails --strict.
  EXPECT_TRUE(Contains(strict.out, "talentbake   unchanged")) << strict.out;
}

TEST_F(BakeTest, StrictPassesOnTheExamples) {
  // The examples carry no warnings, empty tables or broken references; the other tests rely on
  // that.
  const RunResult run = Run({"--strict"});
  EXPECT_EQ(run.exit_status, 0) << run.out << run.err;
}

TEST_F(BakeTest, StrictFailsOnAMissingTableAndAnUnresolvedReference) {
  // A missing table fails only under --strict; the plain run after it still exits 0.
  fs::remove(data() / "trailbake" / "FirePrints.txt");
  const RunResult missing = Run({"--strict"});
  EXPECT_EQ(missing.exit_status, 1) << missing.out;
  EXPECT_TRUE(Contains(missing.out, "trailbake/FirePrints.txt: note: the table is missing"))
      << missing.out;
  EXPECT_EQ(Run().exit_status, 0);
  // Broken references build, but not under --strict, which names them.
  CopyFolder(kExamples / "trailbake", data() / "trailbake");
  // broken_world follows the data folder's layout, so copying it onto data() replaces only the
  // tables it holds.
  CopyFolder(fs::path(BAKE_TEST_DIR) / "broken_world", data());
  EXPECT_EQ(Run().exit_status, 0);
  const RunResult broken = Run({"--strict"});
  EXPECT_EQ(broken.exit_status, 1);
  EXPECT_TRUE(Contains(broken.out, "creaturebake/MonstersPrototypes.txt:3: error: column B \"Base "
                                   "Race\": \"Wollf\" names no race"))
      << broken.out;
  EXPECT_TRUE(Contains(broken.out, "(failed: --strict)")) << broken.out;
}

TEST_F(BakeTest, JsonReport) {
  const RunResult run = Run({"--json"});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  const nlohmann::json report = nlohmann::json::parse(run.out);
  // One entry per builder in kBuilders, each written on this first run.
  ASSERT_EQ(report["builders"].size(), 8u);
  for (const auto& entry : report["builders"]) {
    EXPECT_EQ(entry["status"], "written") << entry.dump();
    EXPECT_GT(entry["database"]["size"].get<int>(), 0);
    EXPECT_LT(entry["database"]["share_of_limit"].get<double>(), 1.0);
  }
  EXPECT_EQ(report["exit_status"], 0);
  const RunResult again = Run({"--json"});
  // The second run finds nothing to do, so the first builder reports unchanged.
  EXPECT_EQ(nlohmann::json::parse(again.out)["builders"][0]["status"], "unchanged");
}

// The word written and the one meant come only from the builder's
// diagnostics file: a builder started by bake gets the file's name in its
// environment, on every platform.
TEST_F(BakeTest, JsonFindingsComeFromTheBuildersOwnRecords) {
  const fs::path perks = data() / "talentbake" / "Perks.txt";
  // The example Perks.txt must hold the word Melee as a whole cell.
  std::string table = ReadFile(perks.string());
  table.replace(table.find("\tMelee\t"), 7, "\tMeele\t");
  WriteFile(perks.string(), table);
  const RunResult run = Run({"--json"});
  const nlohmann::json report = nlohmann::json::parse(run.out);
  for (const auto& entry : report["builders"]) {
    // Only talentbake's entry is checked.
    if (entry["builder"] != "talentbake") continue;
    ASSERT_EQ(entry["warnings"].size(), 1u) << entry.dump();
    // word is the cell as written, suggestion is the lowered block word, and header is the column
    // title that Perk::Describe declares.
    EXPECT_EQ(entry["warnings"][0]["word"], "Meele") << entry.dump();
    EXPECT_EQ(entry["warnings"][0]["suggestion"], "melee") << entry.dump();
    EXPECT_EQ(entry["warnings"][0]["header"], "Skill") << entry.dump();
  }
}

TEST_F(BakeTest, ForceBuildsEverything) {
  ASSERT_EQ(Run().exit_status, 0);
  // --force rebuilds with nothing changed; --jobs 1 runs one builder at a time.
  const RunResult run = Run({"--force", "--jobs", "1"});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_TRUE(Contains(run.out, "bake: 8 written, 0 unchanged")) << run.out;
}

TEST_F(BakeTest, AMissingBuilderFolderIsSkipped) {
  // A builder whose whole folder is gone is skipped, not failed, and gets no database.
  fs::remove_all(data() / "switchbake");
  const RunResult run = Run();
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_TRUE(Contains(run.out, "switchbake   skipped")) << run.out;
  EXPECT_TRUE(Contains(run.out, "7 written, 0 unchanged, 0 failed, 1 skipped")) << run.out;
  EXPECT_FALSE(fs::exists(out() / "levers.ldb"));
}

TEST_F(BakeTest, ScrubTakesTablesExportedWithQuotes) {
  // Every cell of the levers table in quotation marks, as a spreadsheet exports text.
  const fs::path levers = data() / "switchbake" / "LeverPrototypes.txt";
  // Every tab becomes quote, tab, quote and every line feed becomes quote, line feed, quote, so
  // each cell is closed on both sides; the first opening quote is added below.
  std::string quoted;
  for (char c : ReadFile(levers.string())) {
    if (c == '\t') {
      quoted += "\"\t\"";
    } else if (c == '\n') {
      quoted += "\"\n\"";
    } else {
      quoted += c;
    }
  }
  // When the table ends in a line feed, the last character of quoted is an opening quote for a
  // line that does not exist, and it is dropped: "a\tb\n" becomes a"\t"b"\n", which is cut to
  // a"\t"b"\n and then given a leading quote.
  WriteFile(levers.string(), "\"" + quoted.substr(0, quoted.size() - 1));
  // The quoted table as written; after --scrub it must still be there byte for byte, while the
  // database matches the one built from the unquoted examples.
  const auto before = ReadFile(levers.string());
  const RunResult plain = Run();
  // Without --scrub the output only mentions the quotation marks; the exit status of that run is
  // not checked.
  EXPECT_TRUE(Contains(plain.out, "in quotation marks")) << plain.out;
  const RunResult scrubbed = Run({"--scrub"});
  EXPECT_EQ(scrubbed.exit_status, 0);
  EXPECT_TRUE(Database("levers.ldb") == ExampleReference().at("levers.ldb"));
  EXPECT_EQ(ReadFile(levers.string()), before);
}

TEST_F(BakeTest, WrongCommandLinesAndFolders) {
  // Each wrong command line ends with status 2: a word instead of a number for --jobs, an unknown
  // option, three folders, a data folder that does not exist, a builder's own folder given as the
  // data folder, and a file given as the output folder.
  EXPECT_EQ(Bake({"--jobs", "zero"}, dir_.path()).exit_status, 2);
  EXPECT_EQ(Bake({"--frobnicate"}, dir_.path()).exit_status, 2);
  EXPECT_EQ(Bake({"a", "b", "c"}, dir_.path()).exit_status, 2);
  const RunResult missing = Bake({(fs::path(dir_.path()) / "nowhere").string()}, dir_.path());
  EXPECT_EQ(missing.exit_status, 2);
  EXPECT_TRUE(Contains(missing.err, "is not a folder")) << missing.err;
  const RunResult builder_folder = Bake({(data() / "talentbake").string()}, dir_.path());
  EXPECT_EQ(builder_folder.exit_status, 2);
  EXPECT_TRUE(Contains(builder_folder.err, "holds no builder's folder")) << builder_folder.err;
  WriteFile((fs::path(dir_.path()) / "file").string(), "x");
  EXPECT_EQ(Bake({data().string(), (fs::path(dir_.path()) / "file").string()}, dir_.path()).exit_status, 2);
}

TEST(BakeProgramTest, HelpAndVersion) {
  // Run in an empty folder, which must still be empty afterwards: --version and --help write
  // nothing.
  TempDir dir;
  const RunResult version = Bake({"--version"}, dir.path());
  EXPECT_EQ(version.exit_status, 0);
  EXPECT_EQ(version.out, "bake (bake toolkit) 1.0.0\n");
  const RunResult help = Bake({"--help"}, dir.path());
  EXPECT_EQ(help.exit_status, 0);
  EXPECT_TRUE(Contains(help.out, "Usage: bake [options] [DATA [OUT]]")) << help.out;
  EXPECT_TRUE(Contains(help.out, "creaturebake/MonstersPrototypes.txt \"Base Race\" -> races"))
      << help.out;
  EXPECT_TRUE(testsupport::ListDir(dir.path()).empty());
}

TEST_F(BakeTest, AKilledRunThenARerunGivesEveryDatabase) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX only: under Wine a bake ended by TerminateProcess leaves its builders "
                  "and their scratch files held past the test's wait";
#endif
  // Killed at several moments of a run with one builder at a time.
  for (int delay_ms : {50, 150, 300, 600}) {
    // The output folder is not cleared between delays, so each later attempt starts from whatever
    // the earlier killed runs left behind.
    platform::ChildProcess child;
    ASSERT_EQ(child.Start(testsupport::ProgramPath("bake"),
                          {"--jobs", "1", "--force", data().string(), out().string()},
                          {dir_.path(), (fs::path(dir_.path()) / "killed.out").string(),
                           (fs::path(dir_.path()) / "killed.err").string()}),
              0);
    std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
    child.Kill();
    // The killed child is reaped before its output folder is inspected.
    child.Wait();
    // Whatever the state records is there, with the bytes it records.
    const std::string state_text = ReadFile((out() / ".bake" / "state.json").string());
    // An empty text skips the check, since the run may have been killed before it recorded
    // anything.
    if (!state_text.empty()) {
      const nlohmann::json state = nlohmann::json::parse(state_text);
      for (const Builder& builder : kBuilders) {
        // Only builders the state records are checked, and each of them must have exactly the
        // database the builder writes by itself.
        if (!state["builders"].contains(builder.name)) continue;
        EXPECT_TRUE(Database(builder.database) == ExampleReference().at(builder.database))
            << builder.name << " recorded but not written";
      }
    }
  }
  // The builders the killed run left behind finish on their own.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  // A plain rerun, without --force, must produce every database and remove the scratch folder the
  // killed runs left.
  const RunResult rerun = Run();
  EXPECT_EQ(rerun.exit_status, 0) << rerun.out << rerun.err;
  for (const Builder& builder : kBuilders) {
    EXPECT_TRUE(Database(builder.database) == ExampleReference().at(builder.database))
        << builder.database;
  }
  EXPECT_FALSE(fs::exists(out() / ".bake" / "work"));
}

TEST_F(BakeTest, ASecondBakeOnOneOutputWaitsForTheFirst) {
  // create_directories returns true only when it created something, so this also asserts that the
  // output folder was new.
  ASSERT_TRUE(fs::create_directories(out() / ".bake"));
  // The test holds the output folder's lock as a running bake would.
  platform::SystemFile lock;
  // The test takes the exclusive lock on out/.bake/lock, the file a running bake locks.
  ASSERT_EQ(lock.Create((out() / ".bake" / "lock").string()), 0);
  ASSERT_EQ(lock.TryLock(), 0);
  // With --no-wait, a bake that finds the lock taken gives up with status 2 instead of waiting.
  const RunResult refused = Run({"--no-wait"});
  EXPECT_EQ(refused.exit_status, 2);
  EXPECT_TRUE(Contains(refused.err, "another bake is building into")) << refused.err;
  RunResult waited;
  std::thread second([&] { waited = Run(); });
  // After 1.5 s the second bake must still be waiting, so no database exists yet.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_FALSE(fs::exists(out() / "perks.pdb"));
  // Closing the file drops the lock, and the waiting bake goes on; join then waits for it to end.
  lock.Close();
  second.join();
  EXPECT_EQ(waited.exit_status, 0) << waited.err;
  EXPECT_TRUE(Contains(waited.err, "waiting for it to finish")) << waited.err;
  EXPECT_TRUE(Database("perks.pdb") == ExampleReference().at("perks.pdb"));
}

TEST_F(BakeTest, TwoBakesAtOnceEachFinishWithEveryDatabase) {
  RunResult first;
  RunResult second;
  // Both bakes start together on the same folders with --force, so one has to wait for the other's
  // lock; each must still exit 0, and every database must be right.
  std::thread a([&] { first = Run({"--force"}); });
  std::thread b([&] { second = Run({"--force"}); });
  a.join();
  b.join();
  EXPECT_EQ(first.exit_status, 0) << first.err;
  EXPECT_EQ(second.exit_status, 0) << second.err;
  for (const Builder& builder : kBuilders) {
    EXPECT_TRUE(Database(builder.database) == ExampleReference().at(builder.database));
  }
}

// Waits up to `seconds` for `done`.

TEST_F(BakeTest, WatchRebuildsAfterATableChanges) {
  platform::ChildProcess child;
  const std::string said = (fs::path(dir_.path()) / "watch.out").string();
  const bool watching = StartWatching(&child, said);
  if (watching) {
    // Lock files of a spreadsheet change nothing.
    WriteFile((data() / "switchbake" / ".~lock.LeverPrototypes.txt#").string(), "x");
    std::string table = ReadFile((data() / "switchbake" / "LeverPrototypes.txt").string());
    table.replace(table.find("Gate Lever"), 10, "Gate Levar");
    WriteFile((data() / "switchbake" / "LeverPrototypes.txt").string(), table);
    // Up to 60 s for the rebuilt database, then up to 10 s for the summary counting one builder
    // written.
    EXPECT_TRUE(WaitFor(60, [&] { return Contains(Database("levers.ldb"), "Gate Levar"); }))
        << ReadFile(said);
    EXPECT_TRUE(WaitFor(10, [&] { return Contains(ReadFile(said), "1 written, 7 unchanged"); }))
        << ReadFile(said);
  }
  // The watcher does not end by itself, so it is killed every time, even when it never reported
  // watching.
  child.Kill();
  child.Wait();
}

// Puts `word` into the cell of `line` and `column` (both from 0) of a table.
void SetCell(const fs::path& table, size_t line, size_t column, const std::string& word) {
  std::vector<std::string> lines;
  const std::string text = ReadFile(table.string());
  // Splits the text on line feeds. A last line without one is kept, and the rejoin below puts a
  // line feed after every line, so such a file gains one.
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  // at throws when the table has fewer lines than asked.
  std::string& row = lines.at(line);
  size_t at = 0;
  // Each step moves past the next tab: for column 2 of "a\tb\tc", at goes 0, 2, 4, the start of c.
  for (size_t i = 0; i < column; ++i) at = row.find('\t', at) + 1;
  // The cell ends at the next tab; in the last column find gives npos, and replace limits the
  // count to the rest of the line.
  row.replace(at, row.find('\t', at) - at, word);
  std::string joined;
  for (const std::string& each : lines) joined += each + "\n";
  WriteFile(table.string(), joined);
}

// The database one builder writes from its folder of `data`.
std::string BuiltAlone(const fs::path& data, const Builder& builder) {
  // The same as one round of Reference, but for a data folder that differs from the examples.
  TempDir dir;
  CopyFolder(data / builder.name, dir.path());
  TempDir out;
  testsupport::Run(testsupport::ProgramPath(builder.name), {out.path()}, dir.path());
  return ReadFile(out.File(builder.database));
}

bool Matches(const std::string& text, const std::string& pattern) {
  // regex_search matches anywhere in the text, so the patterns anchor themselves to line starts
  // with (^|\n).
  return std::regex_search(text, std::regex(pattern));
}

TEST_F(BakeTest, BuilderErrorsFailTheBuildAndItsDatabaseIsStillMovedIn) {
  const fs::path weapons = data() / "gearbake" / "Weapons.txt";
  // Rows 2 and 3 (counted from 0) get a bad word in column 1, which gearbake reports as two
  // errors.
  SetCell(weapons, 2, 1, "Swrod");
  SetCell(weapons, 3, 1, "Axxe");
  const RunResult run = Run();
  EXPECT_EQ(run.exit_status, 1) << run.out;
  // A builder that reports errors still has its database moved into the output, but the run exits
  // 1 with the reason "builder errors".
  EXPECT_TRUE(Matches(run.out, R"((^|\n)gearbake     written  +\d+\.\d\d s  items\.idb [\d,]+ bytes \([^)]*\); 2 errors\n)"))
      << run.out;
  EXPECT_TRUE(Contains(run.out, "bake: 8 written, 0 unchanged, 0 failed, 0 skipped; 2 errors, 0 warnings;"))
      << run.out;
  EXPECT_TRUE(Contains(run.out, "(failed: builder errors)")) << run.out;
  // The published database is what gearbake writes by itself from the same damaged tables.
  EXPECT_TRUE(Database("items.idb") == BuiltAlone(data(), kBuilders[1]));
  // Not run again, the errors still stand, with --strict too.
  for (const std::vector<std::string>& options : {std::vector<std::string>{}, {"--strict"}}) {
    const RunResult again = Run(options);
    EXPECT_EQ(again.exit_status, 1) << again.out;
    EXPECT_TRUE(Matches(again.out, R"((^|\n)gearbake     unchanged        -  items\.idb .*; 2 errors\n)"))
        << again.out;
  }
}

TEST_F(BakeTest, AnEmptyTableWarnsAndFailsStrict) {
  // A zero-byte table is not a failure: the run exits 0 with a warning and counts it as an empty
  // table, while --strict fails on it.
  WriteFile((data() / "talentbake" / "Skills.txt").string(), "");
  const RunResult plain = Run();
  EXPECT_EQ(plain.exit_status, 0) << plain.out;
  EXPECT_TRUE(Contains(plain.out, "\n    talentbake/Skills.txt: warning: the table is empty (0 bytes); "
                                  "the builder reads it as empty\n"))
      << plain.out;
  EXPECT_TRUE(Contains(plain.out, "0 warnings, 1 empty table;")) << plain.out;
  EXPECT_EQ(Run({"--strict"}).exit_status, 1);
}

TEST_F(BakeTest, EveryOutcomeHasOneLineFormat) {
  ASSERT_EQ(Run().exit_status, 0);
  // Four outcomes in one run: gearbake with one bad cell, talentbake with a refused table,
  // creaturebake unchanged since the first run, and switchbake with no folder.
  SetCell(data() / "gearbake" / "Weapons.txt", 2, 1, "Swrod");
  WriteFile((data() / "talentbake" / "Perks.txt").string(), std::string("\xFF\xFEN\0a\0", 6));
  fs::remove_all(data() / "switchbake");
  const RunResult run = Run();
  const char* const lines[] = {
      R"(gearbake     written     \d\.\d\d s  items\.idb [\d,]+ bytes \(\d+\.\d\d% of the 10,000,000-byte limit\); 1 error)",
      R"(talentbake   failed      \d\.\d\d s  exit status 1; \d+ errors?; perks\.pdb of an earlier run kept)",
      R"(creaturebake unchanged        -  units\.udb [\d,]+ bytes \(\d+\.\d\d% of the 10,000,000-byte limit\))",
      R"(switchbake   skipped          -  no folder [^\n]*switchbake)",
  };
  for (const char* line : lines) {
    // Each pattern must match a whole line, from a line start to a line feed.
    EXPECT_TRUE(Matches(run.out, std::string("(^|\n)") + line + "\n")) << line << "\n" << run.out;
  }
}

TEST_F(BakeTest, MissingTablesAreNamedInTheDataFolderWithTheBuildersOutcome) {
  // trailbake reads its missing table as empty, while speechbake writes nothing without
  // HeroAcks.txt.
  fs::remove(data() / "trailbake" / "FirePrints.txt");
  fs::remove(data() / "speechbake" / "HeroAcks.txt");
  // The second run shows trailbake's messages as its state kept them.
  for (int run_number = 0; run_number < 2; ++run_number) {
    const RunResult run = Run();
    // Tables are named by their path in the data folder, never by the .bake scratch path.
    EXPECT_FALSE(Contains(run.out, ".bake")) << run.out;
    EXPECT_TRUE(Contains(run.out, "trailbake/FirePrints.txt: warning: no such table in " +
                                      (data() / "trailbake").string() + ";"))
        << run.out;
    EXPECT_TRUE(Contains(run.out, "trailbake/FirePrints.txt: note: the table is missing; the "
                                  "builder reads it as empty\n"))
        << run.out;
    EXPECT_TRUE(Contains(run.out, "speechbake/HeroAcks.txt: note: the table is missing; the "
                                  "builder writes no database without it\n"))
        << run.out;
  }
}

TEST_F(BakeTest, AHalfSavedTableIsNeverPublished) {
  // Only talentbake, its perks saved in place over and over in four pieces
  // with pauses between them, the way a script or an editor without a
  // temporary file saves.
  for (const Builder& builder : kBuilders) {
    // Only talentbake's folder is left, so each forced run builds just it.
    if (std::string(builder.name) != "talentbake") fs::remove_all(data() / builder.name);
  }
  const fs::path perks = data() / "talentbake" / "Perks.txt";
  const std::string first = ReadFile(perks.string());
  // Two complete versions of Perks.txt that differ in one cell; the database built from each by
  // itself is kept, and the assertion below makes sure the two can be told apart.
  SetCell(perks, 1, 0, "Renamed Perk");
  const std::string second = ReadFile(perks.string());
  const std::string first_database = BuiltAlone(data(), kBuilders[0]);
  WriteFile(perks.string(), first);
  const std::string second_database = BuiltAlone(data(), kBuilders[0]);
  ASSERT_NE(first_database, second_database);

  std::atomic<bool> stop{false};
  // The writer alternates the two versions, truncating the file with "wb" and writing about a
  // quarter at a time. Each piece is flushed and followed by 150 ms, so bake can see a partial
  // file, and 1.2 s passes between saves. A 1000-byte table gives pieces of 251 bytes, the last
  // one 247.
  std::thread writer([&] {
    for (int version = 0; !stop; ++version) {
      const std::string& bytes = version % 2 == 0 ? second : first;
      if (std::FILE* file = std::fopen(perks.string().c_str(), "wb")) {
        const size_t piece = bytes.size() / 4 + 1;
        for (size_t at = 0; at < bytes.size(); at += piece) {
          std::fwrite(bytes.data() + at, 1, std::min(piece, bytes.size() - at), file);
          std::fflush(file);
          std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
        std::fclose(file);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    }
  });
  int published = 0;
  for (int i = 0; i < 10; ++i) {
    const RunResult run = Run({"--force"});
    // A failed run is allowed; only a database that was published is checked.
    if (run.exit_status != 0) continue;
    ++published;
    const std::string database = Database("perks.pdb");
    EXPECT_TRUE(database == first_database || database == second_database)
        << "run " << i << " published a database of a half-saved table\n" << run.out << run.err;
  }
  stop = true;
  writer.join();
  // At least one of the ten runs must publish, so the test cannot pass by failing every time.
  EXPECT_GT(published, 0);
}

TEST_F(BakeTest, WatchShowsABuildersTrueStateWhenItsTableIsPutBack) {
  platform::ChildProcess child;
  const std::string said = (fs::path(dir_.path()) / "watch.out").string();
  const bool watching = StartWatching(&child, said);
  if (watching) {
    const fs::path perks = data() / "talentbake" / "Perks.txt";
    const std::string table = ReadFile(perks.string());
    // The refused table fails talentbake, while the other seven builders stay unchanged.
    WriteFile(perks.string(), std::string("\xFF\xFEN\0a\0", 6));
    EXPECT_TRUE(WaitFor(60, [&] { return Contains(ReadFile(said), "0 written, 7 unchanged, 1 failed"); }))
        << ReadFile(said);
    // With the original bytes back, talentbake must count as unchanged, neither written nor still
    // failed.
    WriteFile(perks.string(), table);
    EXPECT_TRUE(WaitFor(60, [&] { return Contains(ReadFile(said), "0 written, 8 unchanged, 0 failed"); }))
        << ReadFile(said);
  }
  child.Kill();
  child.Wait();
}

// A copy of bake beside a stand-in switchbake, a shell script that does
// what `script` says (its folder is its scratch tables folder, $1 its
// output folder), and a data folder with switchbake's tables alone.
class FakeBuilderTest : public BakeTest {
 protected:
  void SetUp() override {
#ifdef _WIN32
    GTEST_SKIP() << "the stand-in builder is a POSIX shell script";
#endif
    BakeTest::SetUp();
    for (const Builder& builder : kBuilders) {
      // Only switchbake's folder stays, so the copied bake has only the script named switchbake to
      // run.
      if (std::string(builder.name) != "switchbake") fs::remove_all(data() / builder.name);
    }
    fs::create_directories(bin());
    // bake is copied into bin so that the script named switchbake lies beside it.
    fs::copy_file(testsupport::ProgramPath("bake"), bin() / "bake");
  }
  fs::path bin() const { return fs::path(dir_.path()) / "bin"; }
  void Script(const std::string& script) {
    // A shebang line is put before the script and the file is made executable; a later call
    // replaces it.
    WriteFile((bin() / "switchbake").string(), "#!/bin/sh\n" + script);
    testsupport::MakeExecutable((bin() / "switchbake").string());
  }
  RunResult RunCopy(std::vector<std::string> args = {}) {
    args.push_back(data().string());
    args.push_back(out().string());
    // Like Run, but with the copy of bake in bin.
    return testsupport::Run((bin() / "bake").string(), args, dir_.path());
  }
};

TEST_F(FakeBuilderTest, FindingsComeFromTheDiagnosticsFile) {
  // Its standard error says nothing bake could count; its findings are in
  // the file, one line damaged.
  Script(R"(echo "something went wrong in $PWD" >&2
{
  echo '{"severity":"error","table":"LeverPrototypes.txt","line":2,"column":"B","header":"Place1","word":"Gaet","suggestion":"Gate","text":"LeverPrototypes.txt:2: error: column B"}'
  echo '{"severity":'
  echo "{\"severity\":\"warning\",\"table\":\"LeverPrototypes.txt\",\"text\":\"LeverPrototypes.txt: warning: no such table in $PWD; its list is empty\"}"
} >> "$BAKE_DIAGNOSTICS"
printf 'database' > "$1/levers.ldb"
)");
  // The script's standard error counts for nothing. The counts come only from the diagnostics
  // file, where one error and one warning are read and the broken line is passed over.
  const RunResult run = RunCopy();
  EXPECT_EQ(run.exit_status, 1) << run.out;
  EXPECT_TRUE(Contains(run.out, "; 1 error, 1 warning\n")) << run.out;
  // $PWD in the script is its scratch folder, yet the output names the data folder's switchbake.
  EXPECT_TRUE(Contains(run.out, "    something went wrong in " + (data() / "switchbake").string() + "\n"))
      << run.out;
  // The same from the state when it is not run again.
  for (const RunResult& json : {RunCopy({"--json"}), RunCopy({"--json", "--force"})}) {
    const nlohmann::json report = nlohmann::json::parse(json.out);
    nlohmann::json builder;
    for (const nlohmann::json& each : report["builders"]) {
      if (each["builder"] == "switchbake") builder = each;
    }
    ASSERT_EQ(builder["errors"].size(), 1u) << json.out;
    const nlohmann::json& error = builder["errors"][0];
    // Table names and texts from the file are given the builder's folder as a prefix, making them
    // paths relative to the data folder.
    EXPECT_EQ(error["file"], "switchbake/LeverPrototypes.txt");
    EXPECT_EQ(error["line"], 2);
    EXPECT_EQ(error["column"], "B");
    EXPECT_EQ(error["header"], "Place1");
    EXPECT_EQ(error["word"], "Gaet");
    EXPECT_EQ(error["suggestion"], "Gate");
    EXPECT_EQ(error["text"], "switchbake/LeverPrototypes.txt:2: error: column B");
    ASSERT_EQ(builder["warnings"].size(), 1u) << json.out;
    EXPECT_EQ(builder["warnings"][0]["text"],
              "switchbake/LeverPrototypes.txt: warning: no such table in " +
                  (data() / "switchbake").string() + "; its list is empty");
    EXPECT_EQ(report["exit_status"], 1);
  }
}

TEST_F(FakeBuilderTest, ATableThatKeepsChangingWhileItIsReadFailsItsBuilder) {
  // Each run saves the data folder's table again, as a designer saving over
  // and over while the builder reads it.
  const fs::path levers = data() / "switchbake" / "LeverPrototypes.txt";
  // The script appends to the data folder's table every time it runs, so each run finds the table
  // changed again; bake fails the builder and publishes no levers.ldb.
  Script("echo x >> '" + levers.string() + "'\nprintf 'database' > \"$1/levers.ldb\"\n");
  const RunResult run = RunCopy();
  EXPECT_EQ(run.exit_status, 1) << run.out;
  EXPECT_TRUE(Contains(run.out, "switchbake/LeverPrototypes.txt kept changing while it was read"))
      << run.out;
  EXPECT_FALSE(fs::exists(out() / "levers.ldb"));
  EXPECT_TRUE(Contains(run.err, "bake: switchbake/LeverPrototypes.txt changed ")) << run.err;
  EXPECT_TRUE(Contains(run.err, " s ago; waiting for it to hold still\n")) << run.err;
  // Saved once while it runs: run again on the table as saved.
  const std::string saved = (fs::path(dir_.path()) / "saved").string();
  // The table changes only on the first run, which the file `saved` marks. The run after it reads
  // the table as saved, and cp makes the database a copy of that table, so the database must equal
  // the final table.
  Script("[ -f '" + saved + "' ] || { echo y >> '" + levers.string() + "'; : > '" + saved + "'; }\n" +
         "cp LeverPrototypes.txt \"$1/levers.ldb\"\n");
  const RunResult again = RunCopy();
  EXPECT_EQ(again.exit_status, 0) << again.out;
  EXPECT_EQ(Database("levers.ldb"), ReadFile(levers.string()));
}

// ---- bake check ---------------------------------------------------------------------

TEST_F(BakeTest, CheckOnTheExamplesSaysNothingAndWritesNothing) {
  // check only reads: the whole work folder is the same afterwards, and both outputs are empty.
  const auto before = Contents(dir_.path());
  const RunResult run = Bake({"check", data().string()}, dir_.path());
  EXPECT_EQ(run.exit_status, 0) << run.out << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Contents(dir_.path()), before);
}

// The broken world: the examples with the tables of tests/bake/broken_world
// laid over them, which plant one broken reference of each kind (and a
// name in another letter case): each is told on its own located line.
const char* const kBrokenLines[] = {
    "gearbake/Weapons.txt:3: error: column C \"Weapon Material Type\": \"Steal\" names no "
        "material in gearbake/Materials.txt; did you mean \"Steel\"?",
    "gearbake/QuickItems.txt:15: error: column G \"Quick Items Spell\": \"Mend Wound\" names "
        "no spell in magicbake/SpellPrototypes.txt; did you mean \"Mend Wounds\"?",
    "gearbake/LootItems.txt:17: error: column D \"Loot Scrap Material\": \"Bones\" names no "
        "material in gearbake/Materials.txt; did you mean \"Bone\"?",
    "creaturebake/NPCs.txt:3: error: column R \"Perks\": \"Spirit Wart\" names no perk in "
        "talentbake/Perks.txt; did you mean \"Spirit Ward\"?",
    "creaturebake/NPCs.txt:4: error: column S \"Weapons\": \"Long Swerd\" names no weapon in "
        "gearbake/Weapons.txt; did you mean \"Long Sword\"?",
    "creaturebake/NPCs.txt:5: error: column T \"QItems\": \"Broken Crwn\" names no quest "
        "item in gearbake/QuestItems.txt; did you mean \"Broken Crown\"?",
    "creaturebake/NPCs.txt:6: error: column U \"Spells\": \"Frost Ward\" names no spell in "
        "magicbake/SpellPrototypes.txt",
    "creaturebake/MonstersPrototypes.txt:3: error: column B \"Base Race\": \"Wollf\" names "
        "no race in creaturebake/RaceModels.txt; did you mean \"Wolf\"?",
    "creaturebake/MonstersPrototypes.txt:4: warning: column B \"Base Race\": \"wolf\" names "
        "the race \"Wolf\" of creaturebake/RaceModels.txt in another letter case",
    "creaturebake/MonstersPrototypes.txt:5: error: column BC \"Items\": \"Gold Coinz\" names "
        "no item in gearbake/Weapons.txt, Armors.txt, QuickItems.txt, QuestItems.txt or "
        "LootItems.txt; did you mean \"Gold Coins\"?",
    "creaturebake/MonstersPrototypes.txt:6: error: column BE \"Equipment Weapon\": \"Short "
        "Bowe\" names no item in gearbake/Weapons.txt, Armors.txt, QuickItems.txt, "
        "QuestItems.txt or LootItems.txt; did you mean \"Short Bow\"?",
    "creaturebake/MonstersPrototypes.txt:7: error: column BF \"Equipment Wears\": \"Iron "
        "Helmet\" names no item in gearbake/Weapons.txt, Armors.txt, QuickItems.txt, "
        "QuestItems.txt or LootItems.txt",
    "creaturebake/MonstersPrototypes.txt:10: error: column BD \"Spells\": \"Firebal\" names "
        "no spell in magicbake/SpellPrototypes.txt; did you mean \"Fireball\"?",
    "creaturebake/RaceModels.txt:4: error: column AI \"HL: Head Type\": \"Beast Skul\" names "
        "no hit location type in creaturebake/HitLocations.txt; did you mean \"Beast Skull\"?",
    "magicbake/SpellPrototypes.txt:2: error: column AB \"Special Mods\": \"AERA\" names no "
        "modifier code in magicbake/SpellModifiers.txt; did you mean \"AREA\"?",
    "magicbake/SpellPrototypes.txt:4: error: column AC \"Built-in Mods\": \"ACDI\" names no "
        "modifier code in magicbake/SpellModifiers.txt; did you mean \"ACID\"?",
    "magicbake/S_Spells.txt:2: error: column A \"Prototype\": \"Fireblal\" names no spell in "
        "magicbake/SpellPrototypes.txt; did you mean \"Fireball\"?",
    "magicbake/S_Spells.txt:3: error: column A \"Prototype\": \"Fireblal\" names no spell in "
        "magicbake/SpellPrototypes.txt; did you mean \"Fireball\"?",
    "magicbake/S_Armors.txt:4: error: column B \"Required\": \"SCRLL\" names no spell in "
        "magicbake/SpellPrototypes.txt and no modifier code in magicbake/SpellModifiers.txt; did "
        "you mean \"SCRL\"?",
    "magicbake/S_Weapons.txt:13: error: column C \"Optional\": \"QUIK\" names no spell in "
        "magicbake/SpellPrototypes.txt and no modifier code in magicbake/SpellModifiers.txt",
    "speechbake/NPCs.txt:5: error: column A \"Name\": \"Smith Vorn\" names no NPC in "
        "creaturebake/NPCs.txt; did you mean \"Smith Vorna\"?",
    "speechbake/NPCs.txt:6: error: column A \"Name\": \"Smith Vorn\" names no NPC in "
        "creaturebake/NPCs.txt; did you mean \"Smith Vorna\"?",
    "speechbake/UnitPrototypes.txt:5: error: column A \"Name\": \"Town Gaurd\" names no unit "
        "prototype in creaturebake/MonstersPrototypes.txt; did you mean \"Town Guard\"?",
    "speechbake/UnitPrototypes.txt:6: error: column A \"Name\": \"Town Gaurd\" names no unit "
        "prototype in creaturebake/MonstersPrototypes.txt; did you mean \"Town Guard\"?",
    "speechbake/UnitPrototypes.txt:7: error: column A \"Name\": \"Town Gaurd\" names no unit "
        "prototype in creaturebake/MonstersPrototypes.txt; did you mean \"Town Guard\"?",
    "speechbake/UnitRaces.txt:4: error: column A \"Name\": \"Orc\" names no race in "
        "creaturebake/RaceModels.txt",
    "speechbake/UnitRaces.txt:5: error: column A \"Name\": \"Orc\" names no race in "
        "creaturebake/RaceModels.txt",
};

// The examples with the broken world laid over them.
class BakeCheckTest : public BakeTest {
 protected:
  void SetUp() override {
    BakeTest::SetUp();
    CopyFolder(fs::path(BAKE_TEST_DIR) / "broken_world", data());
  }
};

TEST_F(BakeCheckTest, EveryBrokenReferenceIsOneLocatedLine) {
  const auto before = Contents(dir_.path());
  const RunResult run = Bake({"check", data().string()}, dir_.path());
  // The output must be every line of kBrokenLines, in that order and each ended by a line feed,
  // with nothing else.
  EXPECT_EQ(run.exit_status, 1);
  std::string expected;
  for (const char* line : kBrokenLines) expected += std::string(line) + "\n";
  EXPECT_EQ(run.out, expected);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Contents(dir_.path()), before);
}

TEST_F(BakeCheckTest, JsonReportsTheReferencesWithTheirPlaces) {
  const RunResult run = Bake({"check", "--json", data().string()}, dir_.path());
  EXPECT_EQ(run.exit_status, 1);
  const nlohmann::json report = nlohmann::json::parse(run.out);
  // One JSON entry per line of kBrokenLines, the first being the Weapons.txt error.
  ASSERT_EQ(report["references"].size(), std::size(kBrokenLines));
  const nlohmann::json& first = report["references"][0];
  EXPECT_EQ(first["file"], "gearbake/Weapons.txt");
  EXPECT_EQ(first["line"], 3);
  EXPECT_EQ(first["column"], "C");
  EXPECT_EQ(first["kind"], "error");
}

TEST_F(BakeTest, CheckSaysAMissingTableOnceAndStrictCountsWarnings) {
  // With talentbake's folder gone, the perks named in other tables go unchecked. That is one
  // warning line with exit 0, and exit 1 under --strict.
  fs::remove_all(data() / "talentbake");
  const RunResult run = Bake({"check", data().string()}, dir_.path());
  EXPECT_EQ(run.exit_status, 0) << run.out;
  EXPECT_EQ(run.out,
            "talentbake/Perks.txt: warning: the table is missing, so the perks that "
            "creaturebake/NPCs.txt and other tables name are not checked\n");
  EXPECT_EQ(Bake({"check", "--strict", data().string()}, dir_.path()).exit_status, 1);
}

TEST_F(BakeTest, CheckShowsABuildersErrors) {
  WriteFile((data() / "talentbake" / "Perks.txt").string(), std::string("\xFF\xFEN\0a\0", 6));
  // check shows the failing builder's exit status and its own error text.
  const RunResult run = Bake({"check", data().string()}, dir_.path());
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_TRUE(Contains(run.out, "talentbake: failed: exit status 1\n")) << run.out;
  EXPECT_TRUE(Contains(run.out, "ERROR: The table \"talentbake/Perks.txt\" is saved as UTF-16"))
      << run.out;
}

}  // namespace
