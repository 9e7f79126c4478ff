#include <cfloat>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

#include "platform/child_process.h"
#include "platform/command_line.h"
#include "platform/file_stamp.h"
#include "platform/mapped_file.h"
#include "platform/output_file.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/program_help.h"
#include "platform/system_file.h"
#include "tests/support/test_support.h"

namespace {

using platform::MappedFile;
using testsupport::TempDir;

// The system's code for a file that does not exist (errno ENOENT, or
// ERROR_FILE_NOT_FOUND from GetLastError; both happen to be 2).
constexpr int kNotFound = 2;

TEST(MappedFileTest, MissingEmptyAndPresentFiles) {
  TempDir dir;
  MappedFile file;
  EXPECT_EQ(file.Open(dir.File("absent"), MappedFile::Mode::kReadOnly),
            MappedFile::Status::kOpenFailed);
  EXPECT_EQ(file.error(), kNotFound);
  EXPECT_TRUE(platform::IsFileNotFound(file.error()));

  testsupport::WriteFile(dir.File("empty"), "");
  EXPECT_EQ(file.Open(dir.File("empty"), MappedFile::Mode::kReadOnly),
            MappedFile::Status::kMappingFailed);
  EXPECT_FALSE(file.is_open());

  testsupport::WriteFile(dir.File("abc"), "abc");
  ASSERT_EQ(file.Open(dir.File("abc"), MappedFile::Mode::kReadOnly), MappedFile::Status::kOk);
  EXPECT_EQ(file.size(), 3u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data()), 3), "abc");
}

TEST(MappedFileTest, PrivateCopyNeverChangesTheFileEvenWhenReadOnly) {
  TempDir dir;
  std::string path = dir.File("table");
  testsupport::WriteFile(path, "a\tb\n");
  testsupport::MakeReadOnly(path);
  MappedFile file;
  ASSERT_EQ(file.Open(path, MappedFile::Mode::kPrivateCopy), MappedFile::Status::kOk);
  file.data()[1] = 0;
  file.Close();
  EXPECT_EQ(testsupport::ReadFile(path), "a\tb\n");
}

TEST(OutputFileTest, CommitReplacesAbandonLeavesNothing) {
  TempDir dir;
  std::string path = dir.File("out.db");
  testsupport::WriteFile(path, "old");
  {
    platform::OutputFile out;
    ASSERT_TRUE(out.Create(path));
    ASSERT_TRUE(out.Write("new!", 4));
    // Not committed: the destination keeps its old bytes and no temporary stays.
  }
  EXPECT_EQ(testsupport::ReadFile(path), "old");
  EXPECT_EQ(testsupport::ListDir(dir.path()), std::vector<std::string>{"out.db"});

  platform::OutputFile out;
  ASSERT_TRUE(out.Create(path));
  ASSERT_TRUE(out.Write("new!", 4));
  ASSERT_TRUE(out.Commit());
  EXPECT_EQ(testsupport::ReadFile(path), "new!");
  EXPECT_EQ(testsupport::ListDir(dir.path()), std::vector<std::string>{"out.db"});
}

// A finished file moved into place, by either move, replaces whatever file
// or link is there, never writes through a link, and leaves a folder of that
// name alone.
TEST(SystemFileTest, MovesReplaceFilesAndLinksButNoFolder) {
  namespace fs = std::filesystem;
  enum class There { kNothing, kFile, kLink, kFolder };
  const std::pair<const char*, There> cases[] = {
      {"nothing there", There::kNothing},
      {"a file there", There::kFile},
#ifndef _WIN32
      {"a link there", There::kLink},
#endif
      {"a folder there", There::kFolder},
  };
  for (const auto& [what_is_there, there] : cases) {
    for (const bool output : {false, true}) {
      const std::string what = std::string(what_is_there) + (output ? ", output move" : ", plain move");
      TempDir dir;
      const std::string from = dir.File("new.tmp");
      const std::string to = dir.File("out.db");
      const std::string victim = dir.File("victim");
      testsupport::WriteFile(from, "new bytes");
      testsupport::WriteFile(victim, "the victim's own bytes");
      if (there == There::kFile) testsupport::WriteFile(to, "old bytes");
      if (there == There::kLink) fs::create_symlink(victim, to);
      if (there == There::kFolder) fs::create_directory(to);
      const int error = output ? platform::MoveOutputOver(from, to) : platform::MoveFileOver(from, to);
      if (there == There::kFolder) {
        EXPECT_NE(error, 0) << what;
        EXPECT_TRUE(fs::is_directory(to)) << what;
        EXPECT_EQ(testsupport::ReadFile(from), "new bytes") << what;
      } else {
        EXPECT_EQ(error, 0) << what;
        EXPECT_FALSE(fs::is_symlink(to)) << what;
        EXPECT_EQ(testsupport::ReadFile(to), "new bytes") << what;
        EXPECT_EQ(testsupport::ListDir(dir.path()), (std::vector<std::string>{"out.db", "victim"})) << what;
      }
      EXPECT_EQ(testsupport::ReadFile(victim), "the victim's own bytes") << what;
    }
  }
}

TEST(OutputFileTest, MissingDirectoryFailsWithReason) {
  TempDir dir;
  platform::OutputFile out;
  EXPECT_FALSE(out.Create(dir.File("nowhere/out.db")));
#ifdef _WIN32
  EXPECT_EQ(out.error(), 3);  // ERROR_PATH_NOT_FOUND
  // The system's own text, whatever its wording, as one sentence without a
  // full stop or line end.
  const std::string text = out.ErrorText();
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
  EXPECT_NE(text.back(), '.') << text;
#else
  EXPECT_EQ(out.error(), ENOENT);
  EXPECT_EQ(out.ErrorText(), "No such file or directory");
#endif
}

// Runs the test's body in a fresh current directory.
class InTempDir : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::current_path(dir_.path()); }
  void TearDown() override { std::filesystem::current_path(old_); }

  std::filesystem::path old_ = std::filesystem::current_path();
  TempDir dir_;
};

using ProcessTest = InTempDir;

TEST_F(ProcessTest, ReportsExitStatusErrorOutputAndMissingProgram) {
  // The stand-in converter says "converting x" on standard output (discarded)
  // and "said x" on standard error (kept, its line ends as this system's text).
  testsupport::SetEnvironment("BAKE_FAKE_CONVERTER_STATUS", "3");
  std::string said;
  auto ok = platform::RunHidden(testsupport::NativePath(FAKE_CONVERTER), {"x"}, &said);
  testsupport::SetEnvironment("BAKE_FAKE_CONVERTER_STATUS", "0");
  EXPECT_EQ(ok.outcome, platform::ProcessResult::Outcome::kExited);
  EXPECT_EQ(ok.exit_code, 3);
  EXPECT_EQ(said, "said x\n");

  auto missing = platform::RunHidden(testsupport::NativePath("/nonexistent/program"), {});
  EXPECT_NE(missing.outcome, platform::ProcessResult::Outcome::kSignaled);
  EXPECT_TRUE(missing.outcome == platform::ProcessResult::Outcome::kNotStarted ||
              missing.exit_code == 127);
}

#ifndef _WIN32
// Windows has no signals: a process there ends only with an exit code.
TEST_F(ProcessTest, ReportsTheSignalThatEndedTheProgram) {
  auto killed = platform::RunHidden("/bin/sh", {"-c", "kill -9 $$"});
  EXPECT_EQ(killed.outcome, platform::ProcessResult::Outcome::kSignaled);
  EXPECT_EQ(killed.signal, 9);
}
#endif

TEST_F(ProcessTest, AChildHasTheParentsEnvironmentWithItsOwnEntries) {
  testsupport::SetEnvironment("BAKE_CHILD_KEPT", "kept");
  testsupport::SetEnvironment("BAKE_CHILD_REPLACED", "parent's");
  platform::ChildSetup setup;
  setup.output_path = dir_.File("said.txt");
  setup.environment = {{"BAKE_CHILD_ADDED", "a b=c"}, {"BAKE_CHILD_REPLACED", "child's"}};
#ifdef _WIN32
  // Wine's cmd ends such a command line with 9009 (command not found) before
  // it shows anything. That a child reads the variables it is given is shown
  // on Windows too by bake's test JsonFindingsComeFromTheBuildersOwnRecords.
  GTEST_SKIP() << "no shell to echo the environment under Wine";
  const std::string shell;
  const std::vector<std::string> args;
#else
  const std::string shell = "/bin/sh";
  const std::vector<std::string> args = {
      "-c", "echo \"$BAKE_CHILD_KEPT/$BAKE_CHILD_ADDED/$BAKE_CHILD_REPLACED\""};
#endif
  const platform::ProcessResult run = platform::RunChild(shell, args, setup);
  EXPECT_EQ(run.exit_code, 0);
  std::string said = testsupport::ReadFile(setup.output_path);
  std::erase(said, '\r');
  EXPECT_EQ(said, "kept/a b=c/child's\n");
}

TEST_F(ProcessTest, FindProgramSearchesPathButNotTheCurrentDirectory) {
#ifdef _WIN32
  EXPECT_FALSE(platform::FindProgram("cmd").empty());
  const std::string fake_name = "bake-no-such-tool.exe";
#else
  EXPECT_FALSE(platform::FindProgram("sh").empty());
  const std::string fake_name = "bake-no-such-tool";
#endif
  std::string fake = dir_.File(fake_name);
  testsupport::WriteFile(fake, "#!/bin/sh\n");
  testsupport::MakeExecutable(fake);
  EXPECT_EQ(platform::FindProgram("bake-no-such-tool"), "");
}

TEST_F(ProcessTest, OwnDirectoryEndsInTheSeparator) {
  std::string own = platform::OwnDirectory();
  ASSERT_FALSE(own.empty());
  EXPECT_EQ(own.back(), platform::kDirectorySeparator);
}

TEST(PathsTest, OutputDirectoryEndsInTheSystemsSeparator) {
#ifdef _WIN32
  const std::pair<std::string, std::string> cases[] = {
      {"out", "out\\"}, {"out\\", "out\\"}, {"out/", "out\\"}, {"C:\\", "C:\\"}, {"", "\\"},
  };
#else
  const std::pair<std::string, std::string> cases[] = {
      {"out", "out/"}, {"out/", "out/"}, {"out\\", "out/"}, {"/", "/"}, {"", "/"},
  };
#endif
  for (const auto& [argument, directory] : cases) {
    EXPECT_EQ(platform::WithDirectorySeparator(argument), directory) << argument;
  }
}

TEST(PathsTest, FileNameStartsAfterTheLastSeparatorTheSystemReads) {
#ifdef _WIN32
  const std::pair<std::string, size_t> cases[] = {
      {"t.txt", 0}, {"a\\t.txt", 2}, {"a/b\\t.txt", 4}, {"a\\b/t.txt", 4}, {"C:\\", 3},
  };
#else
  // A backslash is part of a POSIX file name.
  const std::pair<std::string, size_t> cases[] = {
      {"t.txt", 0}, {"a/t.txt", 2}, {"a/b/t.txt", 4}, {"a\\t.txt", 0}, {"/", 1},
  };
#endif
  for (const auto& [path, start] : cases) EXPECT_EQ(platform::FileNameStart(path), start) << path;
}

TEST(CommandLineTest, EveryArgumentIsQuotedSoThatItArrivesIntact) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain", R"("plain")"},
      {"", R"("")"},
      {"with space", R"("with space")"},
      {R"(say "hi")", R"("say \"hi\"")"},
      {R"(dir\)", R"("dir\\")"},
      {R"(a\\b)", R"("a\\b")"},
      {R"(a\"b)", R"("a\\\"b")"},
      {R"(C:\tables\x y\tempreg.ini)", R"("C:\tables\x y\tempreg.ini")"},
  };
  for (const auto& [argument, quoted] : cases) {
    EXPECT_EQ(platform::QuoteArgument(argument), quoted) << argument;
  }
  EXPECT_EQ(platform::CommandLine("C:\\bin\\hivecast.exe", {".\\tempreg.ini"}),
            R"("C:\bin\hivecast.exe" ".\tempreg.ini")");
}

// The arguments a child program sees are exactly those given, however they are
// spelt (on Windows they pass through one command line text).
TEST(CommandLineTest, AChildReceivesPathsWithSpacesQuotesAndTrailingBackslash) {
  const std::string program = testsupport::ProgramPath("hivecast");
  // hivecast names the file it could not read exactly as it received it.
  for (const std::string& argument :
       {std::string("a b\\c d.ini"), std::string("x\\"), std::string("say \"hi\".ini")}) {
    std::string said;
    auto run = platform::RunHidden(program, {argument}, &said);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(said.find("\"" + argument + "\""), std::string::npos) << said;
  }
}

// A help's list of names goes on in indented lines before passing 79
// columns; a name longer than a line still gets one of its own.
TEST(ProgramHelpTest, ListsBreakBeforeTheLineIsFull) {
  const std::string long_name(90, 'x');
  struct Case {
    std::vector<std::string_view> words;
    std::string expected;
  };
  const Case cases[] = {
      {{}, "  lead:\n"},
      {{"A.txt", "B.txt"}, "  lead: A.txt B.txt\n"},
      {{std::string_view(long_name.data(), 70), "B.txt"},
       "  lead: " + long_name.substr(0, 70) + "\n    B.txt\n"},
      {{std::string_view(long_name.data(), 71)}, "  lead: " + long_name.substr(0, 71) + "\n"},
      {{"A.txt", long_name, "B.txt"}, "  lead: A.txt\n    " + long_name + "\n    B.txt\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::HelpList("  lead:", c.words, "   "), c.expected);
}

TEST(SystemFileTest, TimesSurviveARewrite) {
  TempDir dir;
  std::string path = dir.File("t");
  platform::FileTimes set;
#ifdef _WIN32
  set.creation = 125000000000000000ull;
  set.access = 126000000000000000ull;
  set.modification = 127000000000000007ull;
#else
  set.access = {1000000, 5};
  set.modification = {2000000, 7};
#endif
  {
    platform::SystemFile file;
    ASSERT_EQ(file.Create(path), 0);
    ASSERT_EQ(file.WriteAll("y", 1), 0);
    ASSERT_EQ(file.WriteTimes(set), 0);
  }
  platform::SystemFile file;
  ASSERT_EQ(file.OpenForReading(path), 0);
  platform::FileTimes got;
  ASSERT_EQ(file.ReadTimes(&got), 0);
#ifdef _WIN32
  EXPECT_EQ(got.access, set.access);
  EXPECT_EQ(got.modification, set.modification);
#else
  EXPECT_EQ(got.access.tv_sec, 1000000);
  EXPECT_EQ(got.modification.tv_sec, 2000000);
  EXPECT_EQ(got.modification.tv_nsec, 7);
#endif
}

// bake's watch compares stamps: a save that keeps the size, a moment after
// the last, must still show (whole seconds would hide it).
TEST(FileStampTest, ASaveOfTheSameSizeAMomentLaterShows) {
  TempDir dir;
  const std::string path = dir.File("table");
  EXPECT_FALSE(platform::StampOfFile(path).exists);
  EXPECT_FALSE(platform::StampOfFile(dir.path()).exists);
  testsupport::WriteFile(path, "Gate Lever\n");
  const platform::FileStamp before = platform::StampOfFile(path);
  EXPECT_TRUE(before.exists);
  EXPECT_EQ(before.size, 11u);
  EXPECT_EQ(platform::StampOfFile(path), before);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  testsupport::WriteFile(path, "Gate Levar\n");
  const platform::FileStamp after = platform::StampOfFile(path);
  EXPECT_EQ(after.size, before.size);
  EXPECT_NE(after, before);
}

TEST(SystemFileTest, MissingFilesAreReportedAsNotFound) {
  TempDir dir;
  platform::SystemFile file;
  EXPECT_TRUE(platform::IsFileNotFound(file.OpenForReading(dir.File("absent"))));
  EXPECT_TRUE(platform::IsFileNotFound(platform::RemoveFile(dir.File("absent"))));
}

// Real numbers are read and printed by the same C99 rules on every system (on
// Windows by MinGW's own routines, not the system's C run-time, which rounds
// some texts differently and prints three exponent digits).
TEST(CRunTimeNumbersTest, RealsReadAndPrintAsC99Says) {
  const std::pair<const char*, double> doubles[] = {
      {"0x1.8p1", 3.0}, {"  -2.5e3x", -2500.0}, {"1e-400", 0.0}, {".5", 0.5},
      {"2.2250738585072011e-308", 2.2250738585072009e-308},
  };
  for (const auto& [text, value] : doubles) EXPECT_EQ(std::strtod(text, nullptr), value) << text;
  EXPECT_EQ(std::strtod("inf", nullptr), std::numeric_limits<double>::infinity());
  // Exactly half-way between two singles: rounds to the even one.
  EXPECT_EQ(std::strtof("1.000000059604644775390625", nullptr), 1.0f);
  EXPECT_EQ(std::strtof("3.4028235e38", nullptr), FLT_MAX);

  const std::pair<double, const char*> printed[] = {
      {1e5, "1.000000e+05"}, {0.1, "0.10000000000000001"}, {1.0, "0x1p+0"}, {2.5, "2.5"},
  };
  const char* formats[] = {"%e", "%.17g", "%a", "%g"};
  for (size_t i = 0; i < std::size(printed); ++i) {
    char text[64];
    std::snprintf(text, sizeof text, formats[i], printed[i].first);
    EXPECT_STREQ(text, printed[i].second) << formats[i];
  }
}

}  // namespace
