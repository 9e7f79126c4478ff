// `bake` end to end where it must be trusted: changes the fingerprint must
// see, a state file it cannot read, stop requests, links where it writes,
// tables too large to read, and set-up errors told as such.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/child_process.h"
#include "platform/process.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

using testsupport::ReadFile;
using testsupport::RunResult;
using testsupport::TempDir;
using testsupport::WriteFile;

// True when `part` occurs anywhere in `text`; an empty `part` always matches, so a case with an
// empty expectation checks nothing beyond the other assertions.
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A work folder with a copy of the examples as its data folder.
class BakeTrustTest : public ::testing::Test {
 protected:
  // Each test starts from its own copy of the example tables, so a test may edit, rename or
  // enlarge them freely; the output folder is not made here, so the first run of a test builds
  // everything.
  void SetUp() override {
    fs::copy(fs::path(BAKE_SOURCE_DIR) / "examples", data(), fs::copy_options::recursive);
  }
  fs::path data() const { return fs::path(dir_.path()) / "data"; }
  fs::path out() const { return fs::path(dir_.path()) / "out"; }
  // Where bake records what it built; tests overwrite, compare or enlarge this file to see how
  // bake treats it on the next run.
  fs::path state() const { return out() / ".bake" / "state.json"; }
  RunResult Bake(const std::vector<std::string>& args,
                 const std::vector<std::string>& env = {}) const {
    // The working folder is the test's temporary folder, and each entry of `env` is passed on in
    // NAME=value form.
    return testsupport::Run(testsupport::ProgramPath("bake"), args, dir_.path(), env);
  }
  // bake DATA OUT with `options` before them.
  RunResult Run(std::vector<std::string> options = {}) const {
    // `options` is taken by value, so these appends never reach the caller; the two folders always
    // come last, after any options.
    options.push_back(data().string());
    options.push_back(out().string());
    return Bake(options);
  }
  // The temporary folder that holds data, out and whatever else a test makes.
  TempDir dir_;
};

TEST_F(BakeTrustTest, TwoTopBitsFlippedEightBytesApartAreAChange) {
  // A first full build records the state, so the run after the edit can only rebuild what the
  // fingerprint sees as changed.
  ASSERT_EQ(Run().exit_status, 0);
  // "i" -> "é" (Windows-1252: only the top bit differs) at two places eight
  // bytes apart, each the top byte of a little-endian word: a word-wise
  // multiplying hash loses both.
  const fs::path levers = data() / "switchbake" / "LeverPrototypes.txt";
  // The table is edited in memory and written back whole.
  std::string table = ReadFile(levers.string());
  // Two lower-case letters in one cell's text, past the column names.
  auto letter = [&](size_t at) { return table[at] >= 'a' && table[at] <= 'z'; };
  // Both letters must be lower case, and the nine bytes from `at` to `at + 8` must hold no tab or
  // newline, so both changed bytes lie in one cell.
  auto fits = [&](size_t at) {
    return letter(at) && letter(at + 8) && table.substr(at, 9).find_first_of("\t\n") == std::string::npos;
  };
  // Setting the low three bits gives the first offset at or past the header's newline that is 7
  // mod 8: a header ending at 50 gives 55, one ending at 47 gives 47 (the newline itself, which
  // `fits` rejects). Stepping by 8 keeps every candidate at 7 mod 8.
  size_t at = table.find('\n') | 7;
  while (at + 8 < table.size() && !fits(at)) at += 8;
  // Fails the test if no such pair exists before the table's end.
  ASSERT_LT(at + 8, table.size());
  // OR with 0x80 sets only the top bit: 'i' (0x69) becomes 0xE9.
  table[at] = static_cast<char>(table[at] | 0x80);
  table[at + 8] = static_cast<char>(table[at + 8] | 0x80);
  // The changed bytes are kept so the rebuilt database can be searched for them.
  const std::string changed = table.substr(at, 9);
  WriteFile(levers.string(), table);
  const RunResult run = Run();
  EXPECT_EQ(run.exit_status, 0) << run.out << run.err;
  // Only the builder of the edited table runs again; the other seven are found unchanged.
  EXPECT_TRUE(Contains(run.out, "switchbake   written")) << run.out;
  EXPECT_TRUE(Contains(run.out, "bake: 1 written, 7 unchanged")) << run.out;
  EXPECT_TRUE(Contains(ReadFile((out() / "levers.ldb").string()), changed));
}

TEST_F(BakeTrustTest, AStateThatCannotBeTakenBuildsEverythingAndSaysWhy) {
  // A valid state must exist first, so that each damaged one replaces a good record.
  ASSERT_EQ(Run().exit_status, 0);
  struct Case {
    std::string state;
    std::string why;
  };
  // The first four are not an object with a numeric format; format 1 is reported as another
  // version's, while the format 2 cases are reported as damaged because their `builders` has the
  // wrong shape.
  const Case cases[] = {
      {R"({"format":"1"})", "damaged"},
      {R"({"format":null})", "damaged"},
      {R"([1,2])", "damaged"},
      {"not json", "damaged"},
      {R"({"format":1,"builders":{}})", "of format 1, made by another version of bake"},
      {R"({"format":2,"builders":{"talentbake":{"inputs":5}}})", "damaged"},
      {R"({"format":2,"builders":[]})", "damaged"},
  };
  for (const Case& c : cases) {
    // The state is overwritten before each run, so the cases do not depend on one another.
    WriteFile(state().string(), c.state);
    const RunResult run = Run();
    EXPECT_EQ(run.exit_status, 0) << c.state << run.err;
    // A state that cannot be used counts nothing as unchanged: all eight builders run.
    EXPECT_TRUE(Contains(run.out, "bake: 8 written, 0 unchanged")) << c.state << run.out;
    // The message names the state file's path followed by the reason of that case.
    EXPECT_TRUE(Contains(run.err, (fs::path("out") / ".bake" / "state.json").string() + ": " + c.why))
        << c.state << run.err;
    EXPECT_TRUE(Contains(run.err, "; building everything\n")) << run.err;
    // The state is whole again: the next run builds nothing.
    EXPECT_TRUE(Contains(Run().out, "bake: 0 written, 8 unchanged")) << c.state;
  }
  // One far too large to be ours is not read whole on every run.
  fs::resize_file(state(), 100ull << 20);
  // 100 << 20 is 104857600, the size the message must show; the file keeps its earlier text
  // followed by zero bytes up to that size.
  const RunResult large = Run();
  EXPECT_EQ(large.exit_status, 0) << large.err;
  EXPECT_TRUE(Contains(large.err, "state.json: unreasonably large (104857600 bytes); building everything"))
      << large.err;
  // Too large a state is treated like a damaged one: everything is built again.
  EXPECT_TRUE(Contains(large.out, "bake: 8 written")) << large.out;
}

TEST_F(BakeTrustTest, ATableLargerThanAnyDatabaseFailsOnlyItsBuilder) {
  // Sparse: nothing of it is on the disk, and bake never reads it.
  fs::resize_file(data() / "talentbake" / "Perks.txt", 300ull << 20);
  // 300 << 20 is 314572800 bytes, the size the failure must name.
  const RunResult run = Run();
  // A builder's failure gives status 1; set-up errors below give 2.
  EXPECT_EQ(run.exit_status, 1) << run.out << run.err;
  EXPECT_TRUE(Contains(run.out, "talentbake   failed")) << run.out;
  EXPECT_TRUE(Contains(run.out, "talentbake/Perks.txt is 314572800 bytes, larger than any database"))
      << run.out;
  // The output folder is new, so the seven other builders write their databases.
  EXPECT_TRUE(Contains(run.out, "7 written, 0 unchanged, 1 failed")) << run.out;
  // The failed builder leaves no database behind.
  EXPECT_FALSE(fs::exists(out() / "perks.pdb"));
}

TEST_F(BakeTrustTest, SetUpErrorsAreStatusTwoWithOneLineAndAJsonReport) {
  // bake alone in a folder, and nothing on PATH: no builder can be found.
  const fs::path alone = fs::path(dir_.path()) / "alone";
  fs::create_directories(alone);
  // The copy keeps bake's own file name, including any suffix the platform gives programs.
  const fs::path bake = alone / fs::path(testsupport::ProgramPath("bake")).filename();
  fs::copy_file(testsupport::ProgramPath("bake"), bake);
  // PATH names a folder that is never created, so the search on PATH finds nothing either.
  const RunResult no_builders = testsupport::Run(
      bake.string(), {"--json", data().string(), out().string()}, dir_.path(),
      {"PATH=" + (fs::path(dir_.path()) / "nowhere").string()});
  // A set-up error is status 2, unlike a builder's failure.
  EXPECT_EQ(no_builders.exit_status, 2);
  // Exactly one newline: the whole error is a single line on standard error.
  EXPECT_EQ(std::count(no_builders.err.begin(), no_builders.err.end(), '\n'), 1) << no_builders.err;
  EXPECT_TRUE(Contains(no_builders.err, "can't find the builder programs talentbake, gearbake"))
      << no_builders.err;
  EXPECT_TRUE(Contains(no_builders.err, "looked beside bake (")) << no_builders.err;
  EXPECT_TRUE(Contains(no_builders.err, "and on PATH (")) << no_builders.err;
  // With --json, the report goes to standard output even when bake fails before building; parse
  // throws if it is not JSON.
  const nlohmann::json report = nlohmann::json::parse(no_builders.out);
  EXPECT_EQ(report["exit_status"], 2);
  EXPECT_EQ(report["command"], "build");
  EXPECT_TRUE(Contains(report["error"].get<std::string>(), "can't find the builder programs"));
  // Bake stops before making anything in the output folder.
  EXPECT_FALSE(fs::exists(out()));

  struct Case {
    std::vector<std::string> args;
    std::string said;
  };
  fs::create_directories(fs::path(dir_.path()) / "outer");
  // A copy of the data inside "outer", so that "outer" can be given as an output folder that
  // contains it.
  fs::copy(data(), fs::path(dir_.path()) / "outer" / "data", fs::copy_options::recursive);
  // Three output folders that overlap the data in different ways, an unknown option, and a check
  // asked to watch.
  const Case cases[] = {
      {{data().string(), (data() / "talentbake" / "out").string()}, "is inside talentbake's table folder"},
      {{(fs::path(dir_.path()) / "outer" / "data").string(), (fs::path(dir_.path()) / "outer").string()},
       "is inside the output folder"},
      {{data().string(), data().string()}, "is inside the output folder"},
      {{"--frobnicate"}, "unknown option \"--frobnicate\""},
      {{"check", "--json", "--watch"}, "check does not watch"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    // --json goes in front unless a case already has it, so the check case keeps "check" as its
    // first word.
    if (std::find(args.begin(), args.end(), "--json") == args.end()) args.insert(args.begin(), "--json");
    const RunResult run = Bake(args);
    EXPECT_EQ(run.exit_status, 2) << c.said << run.err;
    EXPECT_TRUE(Contains(run.err, c.said)) << run.err;
    // Parsing without exceptions turns bad output into a discarded value, which the ASSERT below
    // reports with the text instead of throwing.
    const nlohmann::json json = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_TRUE(json.is_object()) << c.said << ": " << run.out;
    EXPECT_EQ(json["exit_status"], 2);
    EXPECT_TRUE(Contains(json["error"].get<std::string>(), c.said)) << run.out;
  }
  // A refused run made nothing inside the table folder it was given as output.
  EXPECT_FALSE(fs::exists(data() / "talentbake" / "out"));
  // Nor did it leave bake's own folder in the data folder.
  EXPECT_FALSE(fs::exists(data() / ".bake"));
}

TEST_F(BakeTrustTest, AFolderInAnotherLetterCaseIsNamedInTheSkippedLine) {
  fs::rename(data() / "switchbake", data() / "SwitchBake");
  // On a file system that ignores letter case, the old name still finds the renamed folder, and
  // the case cannot be shown.
  if (fs::exists(data() / "switchbake")) GTEST_SKIP() << "a file system that ignores letter case";
  // A folder that is missing only under its exact name is skipped, not failed: the run still ends
  // with status 0.
  const RunResult run = Run();
  EXPECT_EQ(run.exit_status, 0) << run.err;
  const std::string shown_data = data().string();
  EXPECT_TRUE(Contains(run.out, "switchbake   skipped          -  no folder " +
                                    (data() / "switchbake").string() + "; there is " +
                                    (data() / "SwitchBake").string() +
                                    ": folder names are matched in their exact case"))
      << run.out;
}

#ifndef _WIN32
// Links need no right on POSIX only; the stop requests are signals there.

TEST_F(BakeTrustTest, ALinkWhereBakeKeepsItsOwnFilesIsRefused) {
  // A folder shaped like bake's work area, with one file of another owner in it, which the links
  // below point to.
  const fs::path elsewhere = fs::path(dir_.path()) / "elsewhere";
  fs::create_directories(elsewhere / "work" / "keep");
  WriteFile((elsewhere / "work" / "keep" / "file").string(), "mine");
  // First bake's own folder is a link, then only its logs folder inside a real one.
  for (const std::string link : {".bake", ".bake/logs"}) {
    // Each case starts from no output at all.
    fs::remove_all(out());
    // The link's parent must exist: out itself, or out/.bake for the second case.
    fs::create_directories((out() / link).parent_path());
    fs::create_directory_symlink(elsewhere, out() / link);
    const RunResult run = Run();
    // Finding a link there is a set-up error, status 2.
    EXPECT_EQ(run.exit_status, 2) << link;
    EXPECT_TRUE(Contains(run.err, (out() / link).string() + " is a link")) << run.err;
    // What lies behind the link is neither changed nor removed.
    EXPECT_EQ(ReadFile((elsewhere / "work" / "keep" / "file").string()), "mine");
    // The linked folder still holds its one entry, "work", and nothing more.
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator()), 1);
  }
}

TEST_F(BakeTrustTest, CheckWorksInAPrivateFolderAndRemovesOnlyLeftoversOfEndedChecks) {
  // Given to bake as TMPDIR, so its checks work in this folder.
  const fs::path temp = fs::path(dir_.path()) / "temp";
  const fs::path target = fs::path(dir_.path()) / "target";
  fs::create_directories(target);
  // A check killed long ago (no process has this id), one of a process that
  // still runs (this test), and another user's link under a leftover's name.
  const fs::path ended = temp / "bake-check-2147483000-a1b2c3";
  // This test's own process id, so this leftover belongs to a process that is still running.
  const fs::path running = temp / ("bake-check-" + std::to_string(platform::CurrentProcessId()) + "-d4e5f6");
  fs::create_directories(ended / "talentbake" / "out");
  fs::create_directories(running);
  WriteFile((target / "file").string(), "theirs");
  // A link named like a leftover of an ended check, pointing at a folder that holds another file.
  fs::create_directory_symlink(target, temp / "bake-check-2147483001-g7h8i9");
  // TMPDIR points bake at the folder prepared above.
  const RunResult run = Bake({"check", data().string()}, {"TMPDIR=" + temp.string()});
  EXPECT_EQ(run.exit_status, 0) << run.out << run.err;
  // The leftover of the ended check is removed.
  EXPECT_FALSE(fs::exists(ended));
  // The leftover of the running process is kept.
  EXPECT_TRUE(fs::exists(running));
  // The link is not followed: the file behind it is untouched.
  EXPECT_EQ(ReadFile((target / "file").string()), "theirs");
  // Its own scratch is gone too: only what it did not own is left.
  std::vector<std::string> left;
  // Every entry still in the temporary folder, by name.
  for (const auto& entry : fs::directory_iterator(temp)) left.push_back(entry.path().filename().string());
  std::vector<std::string> expected = {"bake-check-2147483001-g7h8i9", running.filename().string()};
  std::sort(left.begin(), left.end());
  std::sort(expected.begin(), expected.end());
  // Both lists are sorted because directory order is unspecified.
  EXPECT_EQ(left, expected);
}

// The processes whose command line mentions `part`.
std::vector<std::string> ProcessesMentioning(const std::string& part) {
  // Process ids, as the names of their /proc entries.
  std::vector<std::string> found;
  std::error_code error;
  // The error_code overload gives an empty iteration instead of throwing when /proc can't be read.
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    // Only the entries named by digits alone are processes.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    // The arguments in cmdline are separated by zero bytes; std::string keeps them, so `part`
    // matches within one argument.
    const std::string command = ReadFile((entry.path() / "cmdline").string());
    if (Contains(command, part)) found.push_back(name);
  }
  return found;
}

TEST_F(BakeTrustTest, AStopRequestEndsTheBuildersAndRecordsNothing) {
  // The state of a complete build, compared with the state after each stop.
  ASSERT_EQ(Run().exit_status, 0);
  // Kept so each stop can be shown to leave the recorded state as it was.
  const std::string recorded = ReadFile(state().string());
  // A levers table large enough to keep its builder busy for seconds.
  const fs::path levers = data() / "switchbake" / "LeverPrototypes.txt";
  const std::string table = ReadFile(levers.string());
  // Just past the header line, which is kept.
  const size_t header_end = table.find('\n') + 1;
  std::string big = table.substr(0, header_end);
  // Rows are added until the table reaches 60u << 20, 62914560 bytes.
  for (int i = 0; big.size() < (60u << 20); ++i) {
    big += "Lever " + std::to_string(i) + "\t1.5, 2.5\t3, 4\t1\t0.8\tIron\tlever_iron_heavy\tOpens a gate.\n";
  }
  WriteFile(levers.string(), big);
  struct Case {
    platform::StopRequest request;
    int status;
  };
  // The two stop requests, with the exit statuses 128 + 2 and 128 + 15 used for SIGINT and
  // SIGTERM.
  for (const Case c : {Case{platform::StopRequest::kInterrupt, 130}, Case{platform::StopRequest::kTerminate, 143}}) {
    const fs::path said = fs::path(dir_.path()) / "stopped.err";
    platform::ChildProcess bake;
    // Bake runs in the test's folder, with its standard output and error written to stopped.out
    // and stopped.err; 0 means it started.
    ASSERT_EQ(bake.Start(testsupport::ProgramPath("bake"), {data().string(), out().string()},
                         {dir_.path(), (fs::path(dir_.path()) / "stopped.out").string(), said.string()}),
              0);
    // Stopped once the levers builder runs in its scratch folder.
    const std::string scratch = (out() / ".bake" / "work").string();
    bool running = false;
    // Polls every 50 ms, at most 300 times (15 s), for a process given a path inside the scratch
    // folder.
    for (int i = 0; i < 300 && !running; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      running = !ProcessesMentioning(scratch + "/").empty();
    }
    ASSERT_TRUE(running) << "the builder never started";
    // The request goes to bake alone; the builder must be ended by bake.
    ASSERT_EQ(bake.RequestStop(c.request), 0);
    const platform::ProcessResult result = bake.Wait();
    // Bake handles the request and exits with that status rather than being ended by the signal.
    EXPECT_EQ(result.outcome, platform::ProcessResult::Outcome::kExited);
    EXPECT_EQ(result.exit_code, c.status);
    EXPECT_TRUE(Contains(ReadFile(said.string()), "bake: stopped\n")) << ReadFile(said.string());
    // No builder working in the scratch folder is left running.
    EXPECT_TRUE(ProcessesMentioning(scratch).empty());
    // The scratch folder is removed.
    EXPECT_FALSE(fs::exists(scratch));
    // The state is byte for byte the one before the stopped run.
    EXPECT_EQ(ReadFile(state().string()), recorded);
  }
}

#endif  // !_WIN32

}  // namespace
