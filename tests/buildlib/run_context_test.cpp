// What a run finds: errors counted and the tenth stopping the run, a stop by
// a conversion, failed tables and the warning summary. What the run leaves
// behind is seen through the frame (builder_run_test.cpp).
#include "buildlib/run_context.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "buildlib/table_loop.h"
#include "tests/support/test_support.h"

namespace buildlib {
namespace {

// The error lines `count` reports of "Error <n>." would show.
std::string ErrorLines(int count) {
  // Each line is "ERROR: " before the formatted report, numbered from 1: count 2 gives "ERROR:
  // Error 1.\n" then "ERROR: Error 2.\n", and count 0 gives an empty string.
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
  // Nine reports leave the run going; the tenth is shown and stops it, so 13 reports still show
  // and count only 10, and the last three change nothing.
  const Case cases[] = {
      {0, 0, false}, {1, 1, false}, {9, 9, false}, {10, 10, true}, {13, 10, true},
  };
  for (const Case& c : cases) {
    RunContext run;
    testing::internal::CaptureStderr();
    // ReportError returns 0 for each report, whether it is shown or dropped after the limit.
    for (int i = 1; i <= c.reported; ++i) EXPECT_EQ(run.ReportError("Error %d.\n", i), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), ErrorLines(c.shown)) << c.reported;
    EXPECT_EQ(run.errors(), c.shown) << c.reported;
    EXPECT_EQ(run.stopped(), c.stopped) << c.reported;
    // A stop by the error limit is told apart from one made by Stop, and a stop of either kind
    // turns warnings off.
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
  // Stop returns true only for its first call, so the status stays 3 after the second call asks
  // for 4.
  EXPECT_TRUE(run.Stop(3));
  // Only the first stop counts: its caller alone tells why.
  EXPECT_FALSE(run.Stop(4));
  EXPECT_TRUE(run.stopped());
  EXPECT_EQ(run.stop_status(), 3);
  EXPECT_FALSE(run.stopped_at_error_limit());
  EXPECT_FALSE(run.ShowsWarnings());
  testing::internal::CaptureStderr();
  // Even kMaxErrors more reports after the stop are neither shown nor counted, and they do not
  // make it an error-limit stop.
  for (int i = 0; i < kMaxErrors; ++i) run.ReportError("After the stop.\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(run.errors(), 1);
  EXPECT_FALSE(run.stopped_at_error_limit());
  EXPECT_EQ(run.stop_status(), 3);
}

TEST(RunContextTest, RunsCountTheirOwnFailedTablesAndWarnings) {
  RunContext first;
  RunContext second;
  // TableFailed returns 0 and counts one table per call; the ReportError below adds none, so two
  // calls give 2.
  EXPECT_EQ(first.TableFailed(), 0);
  EXPECT_EQ(first.TableFailed(), 0);
  testing::internal::CaptureStderr();
  first.ReportError("Error 1.\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR: Error 1.\n");
  EXPECT_EQ(first.failed_tables(), 2);
  EXPECT_EQ(second.failed_tables(), 0);
  EXPECT_EQ(second.errors(), 0);
  // Counts belong to each RunContext: the first run's warning and failures leave the second at
  // zero with an empty summary.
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
    // Each warning flagged as its table's first adds a table, so true, false, true reads as 3
    // warnings in 2 tables; with no warnings the summary is empty.
    for (bool first : c.firsts) run.CountWarning(first);
    EXPECT_EQ(run.warnings(), static_cast<int>(c.firsts.size()));
    EXPECT_EQ(run.WarningSummary(), c.summary);
  }
}

}  // namespace
}  // namespace buildlib
