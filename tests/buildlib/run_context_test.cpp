// The run context: errors counted and the tenth stopping the run, a stop by
// a conversion, failed tables, the warning summary, the private files of the
// conversion in progress, and the table loop honouring a stop.
#include "buildlib/run_context.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "buildlib/registry_file_writer.h"
#include "buildlib/table_loop.h"
#include "platform/paths.h"
#include "tests/support/test_support.h"

namespace buildlib {
namespace {

using testsupport::TempDir;

// The error lines `count` reports of "Error <n>." would show.
std::string ErrorLines(int count) {
  std::string lines;
  for (int i = 1; i <= count; ++i) lines += "ERROR: Error " + std::to_string(i) + ".\n";
  return lines;
}

TEST(RunContextTest, TheTenthErrorStopsTheRunAndLaterOnesAreNeitherShownNorCounted) {
  struct Case {
    int reported;
    int shown;
    bool stopped;
  };
  const Case cases[] = {
      {0, 0, false}, {1, 1, false}, {9, 9, false}, {10, 10, true}, {13, 10, true},
  };
  for (const Case& c : cases) {
    RunContext run;
    testing::internal::CaptureStderr();
    for (int i = 1; i <= c.reported; ++i) EXPECT_EQ(run.ReportError("Error %d.\n", i), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), ErrorLines(c.shown)) << c.reported;
    EXPECT_EQ(run.errors(), c.shown) << c.reported;
    EXPECT_EQ(run.stopped(), c.stopped) << c.reported;
    EXPECT_EQ(run.stopped_at_error_limit(), c.stopped) << c.reported;
    EXPECT_EQ(run.ShowsWarnings(), !c.stopped) << c.reported;
    if (c.stopped) {
      EXPECT_EQ(run.stop_status(), kStoppedStatus);
    }
  }
}

TEST(RunContextTest, MessagesAreCutAndEndInALineFeed) {
  struct Case {
    std::string message;
    std::string shown;
  };
  const Case cases[] = {
      {"No line feed.", "ERROR: No line feed.\n"},
      {"Two lines.\nSecond.\n", "ERROR: Two lines.\nSecond.\n"},
      {std::string(2000, 'x'), "ERROR: " + std::string(kMaxMessageLength, 'x') + "\n"},
  };
  for (const Case& c : cases) {
    RunContext run;
    testing::internal::CaptureStderr();
    run.ReportError("%s", c.message.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.shown);
    EXPECT_EQ(run.errors(), 1);
  }
}

TEST(RunContextTest, AConversionStopsTheRunOnceWithItsStatus) {
  RunContext run;
  testing::internal::CaptureStderr();
  run.ReportError("Error 1.\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR: Error 1.\n");
  EXPECT_TRUE(run.Stop(3));
  // Only the first stop counts: its caller alone tells why.
  EXPECT_FALSE(run.Stop(4));
  EXPECT_TRUE(run.stopped());
  EXPECT_EQ(run.stop_status(), 3);
  EXPECT_FALSE(run.stopped_at_error_limit());
  EXPECT_FALSE(run.ShowsWarnings());
  testing::internal::CaptureStderr();
  for (int i = 0; i < kMaxErrors; ++i) run.ReportError("After the stop.\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(run.errors(), 1);
  EXPECT_FALSE(run.stopped_at_error_limit());
  EXPECT_EQ(run.stop_status(), 3);
}

TEST(RunContextTest, RunsCountTheirOwnFailedTablesAndWarnings) {
  RunContext first;
  RunContext second;
  EXPECT_EQ(first.TableFailed(), 0);
  EXPECT_EQ(first.TableFailed(), 0);
  testing::internal::CaptureStderr();
  first.ReportError("Error 1.\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR: Error 1.\n");
  EXPECT_EQ(first.failed_tables(), 2);
  EXPECT_EQ(second.failed_tables(), 0);
  EXPECT_EQ(second.errors(), 0);
  first.CountWarning(true);
  EXPECT_EQ(second.warnings(), 0);
  EXPECT_EQ(second.WarningSummary(), "");
}

TEST(RunContextTest, WarningSummaryCountsWarningsAndTheirTables) {
  struct Case {
    std::vector<bool> firsts;  // one per warning: the first of its table
    std::string summary;
  };
  const Case cases[] = {
      {{}, ""},
      {{true}, "1 warning in 1 table\n"},
      {{true, false, false}, "3 warnings in 1 table\n"},
      {{true, false, true}, "3 warnings in 2 tables\n"},
  };
  for (const Case& c : cases) {
    RunContext run;
    for (bool first : c.firsts) run.CountWarning(first);
    EXPECT_EQ(run.warnings(), static_cast<int>(c.firsts.size()));
    EXPECT_EQ(run.WarningSummary(), c.summary);
  }
}

// Runs each case in a fresh temporary directory as the current directory, with
// the toolkit's bin directory (and so the converter) first on PATH.
class RunDirTest : public ::testing::Test {
 protected:
  // Files in the current directory.
  static std::vector<std::string> Files() { return testsupport::ListDir("."); }
  // A conversion whose registry is "new registry", beside an older last
  // registry file.
  static void ConvertNewRegistry(RunContext& run) {
    testsupport::WriteFile("tempreg.reg", "old registry");
    run.BeginConversion("T.txt");
    run.registry().append("new registry");
    run.RegistryConverted();
  }

  TempDir dir_;
  testsupport::ScopedWorkspace workspace_{dir_.path(), testsupport::BinDirectory()};
};

TEST_F(RunDirTest, OnlyTheLastConvertedRegistryIsWrittenAsTheRunEnds) {
  struct Case {
    RunContext::KeepRegistry keep;
    std::string last_registry;
  };
  const Case cases[] = {
      {RunContext::KeepRegistry::kYes, "new registry"},
      {RunContext::KeepRegistry::kNo, "old registry"},
  };
  for (const Case& c : cases) {
    RunContext run;
    ConvertNewRegistry(run);
    run.EndConversion(c.keep);
    // Nothing is written while tables may follow.
    EXPECT_EQ(testsupport::ReadFile("tempreg.reg"), "old registry");
    run.KeepLastRegistry();
    EXPECT_EQ(Files(), std::vector<std::string>{"tempreg.reg"});
    EXPECT_EQ(testsupport::ReadFile("tempreg.reg"), c.last_registry);
    // Keeping it again writes nothing.
    testsupport::WriteFile("tempreg.reg", "another run's");
    run.KeepLastRegistry();
    EXPECT_EQ(testsupport::ReadFile("tempreg.reg"), "another run's");
  }
  // A later table that does not convert leaves the earlier table's registry
  // as the last one.
  RunContext run;
  ConvertNewRegistry(run);
  run.EndConversion(RunContext::KeepRegistry::kYes);
  run.BeginConversion("U.txt");
  run.EndConversion(RunContext::KeepRegistry::kNo);
  run.KeepLastRegistry();
  EXPECT_EQ(testsupport::ReadFile("tempreg.reg"), "new registry");
}

TEST_F(RunDirTest, AStoppedRunKeepsTheRegistryOfItsConversion) {
  RunContext run;
  ConvertNewRegistry(run);
  EXPECT_TRUE(run.Stop(kStoppedStatus));
  // The table giving up its conversion does not drop it in a stopped run...
  run.EndConversion(RunContext::KeepRegistry::kNo);
  EXPECT_EQ(testsupport::ReadFile("tempreg.reg"), "old registry");
  // ...the frame keeps it as the last one.
  run.KeepLastRegistry();
  EXPECT_EQ(Files(), std::vector<std::string>{"tempreg.reg"});
  EXPECT_EQ(testsupport::ReadFile("tempreg.reg"), "new registry");
}

TEST_F(RunDirTest, TheTableLoopHandsOnNoRowAfterTheStop) {
  // Each row reports three errors and then warns: the tenth error comes in
  // the fourth row, whose later error and warning are not shown.
  testsupport::WriteFile("T.txt", "Key\tA\nOne\t1\nTwo\t2\nThree\t3\nFour\t4\nFive\t5\nSix\t6\n");
  RunContext run;
  std::vector<std::string> rows;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int built = BuildTable(run, {"Building things:", "T.txt", HeaderKind::kOneRow},
                               [&](const Row& row) {
                                 rows.emplace_back(row.name());
                                 for (int i = 0; i < 3; ++i) {
                                   row.run().ReportError("Error %d.\n", run.errors() + 1);
                                 }
                                 row.Warn("A", "a word no vocabulary knows");
                               });
  const std::string err = testing::internal::GetCapturedStderr();
  // The progress of the rows worked on, without the table's line break.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Building things:....");
  EXPECT_EQ(built, 0);
  EXPECT_EQ(rows, (std::vector<std::string>{"One", "Two", "Three", "Four"}));
  EXPECT_EQ(run.errors(), kMaxErrors);
  EXPECT_TRUE(run.stopped_at_error_limit());
  EXPECT_EQ(testsupport::WithoutWarnings(err), ErrorLines(kMaxErrors));
  EXPECT_EQ(run.warnings(), 3);
  // The conversion's registry waits for the frame, which keeps it.
  EXPECT_EQ(Files(), (std::vector<std::string>{"T.txt"}));
  run.KeepLastRegistry();
  EXPECT_EQ(Files(), (std::vector<std::string>{"T.txt", "tempreg.reg"}));
}

TEST_F(RunDirTest, AFinishedTableKeepsOnlyItsRegistryAndCountsNoFailure) {
  testsupport::WriteFile("T.txt", "Key\tA\nOne\t1\nTwo\tx\n");
  RunContext run;
  int rows = 0;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int built = BuildTable(run, {"Building things:", "T.txt", HeaderKind::kOneRow},
                               [&](const Row& row) {
                                 ++rows;
                                 static_cast<void>(row.Int("A", 0));
                               });
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Building things:..\n");
  EXPECT_EQ(err, "T.txt:3: warning: column B \"A\": \"x\" is not a number; 0 was used\n");
  EXPECT_EQ(built, 1);
  EXPECT_EQ(rows, 2);
  EXPECT_FALSE(run.stopped());
  EXPECT_EQ(run.failed_tables(), 0);
  EXPECT_EQ(run.WarningSummary(), "1 warning in 1 table\n");
  run.KeepLastRegistry();
  EXPECT_EQ(Files(), (std::vector<std::string>{"T.txt", "tempreg.reg"}));
}

// A placed registry whose bytes are `text`, handed out a byte at a time so
// that a cancelled writing stops in the middle.
class TextRegistry final : public PlacedRegistry {
 public:
  explicit TextRegistry(std::string text) : text_(std::move(text)) {}
  bool WriteTo(const Deliver& deliver) override {
    for (char c : text_) {
      if (!deliver(&c, 1)) return false;
    }
    return true;
  }

 private:
  std::string text_;
};

TEST_F(RunDirTest, ARegistryFileWrittenAsideAppearsWholeOrNotAtAll) {
  TextRegistry first(std::string(100000, 'a'));
  TextRegistry second("second");
  testsupport::WriteFile("tempreg.reg", "old registry");
  {
    // Cancelled, or never finished: the file stays as it was, nothing else is left.
    RegistryFileWriter writer;
    writer.Start(first, "tempreg.reg");
    writer.Cancel();
    EXPECT_EQ(Files(), std::vector<std::string>{"tempreg.reg"});
    writer.Start(first, "tempreg.reg");
  }
  EXPECT_EQ(Files(), std::vector<std::string>{"tempreg.reg"});
  EXPECT_EQ(testsupport::ReadFile("tempreg.reg"), "old registry");
  // A later start replaces the writing begun before.
  RegistryFileWriter writer;
  writer.Start(first, "tempreg.reg");
  writer.Start(second, "tempreg.reg");
  std::string error;
  EXPECT_TRUE(writer.Finish(&error)) << error;
  EXPECT_EQ(Files(), std::vector<std::string>{"tempreg.reg"});
  EXPECT_EQ(testsupport::ReadFile("tempreg.reg"), "second");
  // A file that cannot be made says why.
  RegistryFileWriter nowhere;
  nowhere.Start(second, "no such folder/tempreg.reg");
  EXPECT_FALSE(nowhere.Finish(&error));
  EXPECT_FALSE(error.empty());
}

// The table a run builds last starts writing its registry as it is placed;
// the run keeps it as the last registry file as before.
TEST_F(RunDirTest, TheLastTablesRegistryIsWrittenAsTheRunEnds) {
  testsupport::WriteFile("T.txt", "Key\tA\nOne\t1\n");
  testsupport::WriteFile("U.txt", "Key\tB\nTwo\t2\n");
  std::string registries[2];
  for (bool last_early : {false, true}) {
    RunContext run;
    testing::internal::CaptureStdout();
    BuildTable(run, {"Building things:", "T.txt", HeaderKind::kOneRow}, [](const Row&) {});
    run.set_last_table(last_early);
    BuildTable(run, {"Building more:", "U.txt", HeaderKind::kOneRow}, [](const Row&) {});
    testing::internal::GetCapturedStdout();
    run.StartKeepingLastRegistry();
    run.KeepLastRegistry();
    EXPECT_EQ(Files(), (std::vector<std::string>{"T.txt", "U.txt", "tempreg.reg"}));
    registries[last_early] = testsupport::ReadFile("tempreg.reg");
  }
  EXPECT_EQ(registries[0], registries[1]);
  EXPECT_NE(registries[0].find("Two"), std::string::npos);
}

}  // namespace
}  // namespace buildlib
