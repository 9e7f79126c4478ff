// Rows held against their header, through the table loop and the real
// converter: cells past the header's last named column warn once per row; a
// shorter row says nothing by itself, but says once that its cells look
// shifted left when several of them fail their columns and each would read as
// the column to its right. Unknown words reported as errors get their located
// line.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "buildlib/run_context.h"
#include "buildlib/table_loop.h"
#include "buildlib/unknown_word.h"
#include "tests/support/test_support.h"

namespace buildlib {
namespace {

using testsupport::TempDir;

constexpr std::array<VocabularyEntry, 2> kSizes{{{"small", 0}, {"large", 1}}};
constexpr ClosedVocabulary kSizeWords{kSizes, 0, {"a size", "small"}};

// The header every case's row is read under: B and C hold numbers, D a word
// of kSizes, E any text.
constexpr char kHeader[] = "Key\tCount\tWeight\tSize\tNote\n";

class RowFitTest : public ::testing::Test {
 protected:
  // Standard error of a run over the header and `rows`, each row's columns
  // read as the records of a builder read them.
  std::string Warnings(const std::string& rows) {
    testsupport::WriteFile("T.txt", kHeader + rows);
    RunContext run;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    BuildTable(run, {"Building things:", "T.txt", HeaderKind::kOneRow}, [](const Row& row) {
      static_cast<void>(row.Int("Count", 0));
      static_cast<void>(row.Real("Weight", 1.0f));
      static_cast<void>(LookUpWord(row, "Size", row.Text("Size", ""), "", kSizeWords));
      static_cast<void>(row.Text("Note", ""));
    });
    testing::internal::GetCapturedStdout();
    return testing::internal::GetCapturedStderr();
  }

  TempDir dir_;
  testsupport::ScopedWorkspace workspace_{dir_.path(), testsupport::BinDirectory()};
};

TEST_F(RowFitTest, RowsWiderOrShiftedThanTheHeaderWarnAndOthersDoNot) {
  struct Case {
    const char* name;
    std::string rows;
    std::string err;
  };
  const std::string kShifted =
      "T.txt:2: warning: the row has 4 cells and the header 5 columns, and its cells from column "
      "C \"Weight\" on do not read as their columns: they look shifted left, as if a cell at or "
      "before it were missing\n";
  const Case cases[] = {
      {"fits", "One\t1\t2\tsmall\tx\n", ""},
      {"empty cells past the header", "One\t1\t2\tsmall\tx\t\t\n", ""},
      {"short", "One\t1\n", ""},
      {"one cell past the header", "One\t1\t2\tsmall\tx\ty\n",
       "T.txt:2: warning: the row has 6 cells and the header 5 columns; its cell in column F is "
       "read by no column\n"},
      {"cells past the header with a gap", "One\t1\t2\tsmall\tx\t\tz\n",
       "T.txt:2: warning: the row has 7 cells and the header 5 columns; its cells in columns F "
       "to G are read by no column\n"},
      {"short with one typo", "One\tten\n",
       "T.txt:2: warning: column B \"Count\": \"ten\" is not a number; 0 was used\n"},
      // Weight dropped: the size lands in Weight, the note in Size.
      {"short with a dropped cell", "One\t1\tsmall\ta note\n",
       "T.txt:2: warning: column C \"Weight\": \"small\" is not a number; 1 was used\n"
       "T.txt:2: warning: column D \"Size\": \"a note\" is not a size; small was used\n" +
           kShifted},
      // Each short row is told apart: only the third is shifted.
      {"short rows around a shifted one",
       "Zero\t1\nOne\t1\t2\tsmall\tx\nTwo\t1\tsmall\ta note\nThree\t2\n",
       "T.txt:4: warning: column C \"Weight\": \"small\" is not a number; 1 was used\n"
       "T.txt:4: warning: column D \"Size\": \"a note\" is not a size; small was used\n"
       "T.txt:4: warning: the row has 4 cells and the header 5 columns, and its cells from "
       "column C \"Weight\" on do not read as their columns: they look shifted left, as if a "
       "cell at or before it were missing\n"},
      // "ten" could not have been meant for Weight: two typos, not a shift.
      {"short with two typos", "One\tten\ttwo\n",
       "T.txt:2: warning: column B \"Count\": \"ten\" is not a number; 0 was used\n"
       "T.txt:2: warning: column C \"Weight\": \"two\" is not a number; 1 was used\n"},
      {"full with failing cells", "One\t1\tsmall\ta note\tx\n",
       "T.txt:2: warning: column C \"Weight\": \"small\" is not a number; 1 was used\n"
       "T.txt:2: warning: column D \"Size\": \"a note\" is not a size; small was used\n"},
      {"a flood of rows past the header",
       "A\t1\t2\tsmall\tx\ty\nB\t1\t2\tsmall\tx\ty\nC\t1\t2\tsmall\tx\ty\nD\t1\t2\tsmall\tx\ty\n"
       "E\t1\t2\tsmall\tx\ty\n",
       "T.txt:2: warning: the row has 6 cells and the header 5 columns; its cell in column F is "
       "read by no column\n"
       "T.txt:3: warning: the row has 6 cells and the header 5 columns; its cell in column F is "
       "read by no column\n"
       "T.txt:4: warning: the row has 6 cells and the header 5 columns; its cell in column F is "
       "read by no column\n"
       "T.txt: warning: 2 more rows like the ones above\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Warnings(c.rows), c.err) << c.name;
}

TEST_F(RowFitTest, AnUnknownWordReportedAsAnErrorIsLocatedWithTheWordsNearIt) {
  struct Case {
    const char* size;
    std::string err;
  };
  const Case cases[] = {
      {"Smal", "T.txt:2: error: column D \"Size\": \"Smal\" is not a size; did you mean \"small\"?\n"},
      {"huge", "T.txt:2: error: column D \"Size\": \"huge\" is not a size; the sizes are "
               "\"small\", \"large\"\n"},
      {"", "T.txt:2: error: column D \"Size\": the cell is empty; the sizes are \"small\", "
           "\"large\"\n"},
  };
  for (const Case& c : cases) {
    testsupport::WriteFile("T.txt", kHeader + std::string("One\t1\t2\t") + c.size + "\tx\n");
    RunContext run;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    BuildTable(run, {"Building things:", "T.txt", HeaderKind::kOneRow}, [](const Row& row) {
      LocateUnknownWord(row, "Size", kSizes, "a size", "the sizes");
    });
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err) << c.size;
    // A located error is not a warning.
    EXPECT_EQ(run.warnings(), 0);
  }
}

}  // namespace
}  // namespace buildlib
