// A table prepared ahead, on a thread of its own while the table before it is
// read, must read as if the table loop had prepared it in its turn: the same
// rows, the same words on both streams in the same places, the same counts
// and the same last registry file, whatever the table holds.
#include "buildlib/table_ahead.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "buildlib/table_loop.h"
#include "tests/support/test_support.h"

namespace buildlib {
namespace {

using testsupport::TempDir;

const TableSpec kFirst{"Building things:", "T.txt", HeaderKind::kOneRow};
const TableSpec kSecond{"Building more:", "U.txt", HeaderKind::kOneRow};

// Everything a run of the two tables shows of itself.
struct Outcome {
  std::string out, err, rows, registry;
  int errors = 0, failed = 0, missing = 0, warnings = 0;
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  return os << "out:\n" << o.out << "err:\n" << o.err << "rows: " << o.rows << "\nerrors " << o.errors
            << ", failed " << o.failed << ", missing " << o.missing << ", warnings " << o.warnings;
}

// Builds T.txt and then U.txt, the second prepared ahead of its turn as
// `ahead` says: not at all, while the rows of T.txt are read, or from before
// T.txt (the loop must keep it for later, then take it).
enum class Ahead { kNone, kSecond, kSecondBeforeFirst };

Outcome Build(Ahead ahead) {
  std::remove("tempreg.reg");
  Outcome outcome;
  {
    RunContext run;
    auto each_row = [&](const Row& row) {
      std::string_view text;
      outcome.rows += row.RawText(Column("A"), &text) ? std::string(text) : std::string("-");
      outcome.rows += ";";
    };
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    if (ahead == Ahead::kSecond) run.set_table_after(&kSecond);
    if (ahead == Ahead::kSecondBeforeFirst) run.SetTableAhead(std::make_unique<TableAhead>(kSecond));
    BuildTable(run, kFirst, each_row);
    run.set_last_table(true);
    BuildTable(run, kSecond, each_row);
    run.KeepLastRegistry();
    outcome.out = testing::internal::GetCapturedStdout();
    outcome.err = testing::internal::GetCapturedStderr();
    outcome.errors = run.errors();
    outcome.failed = run.failed_tables();
    outcome.missing = run.missing_tables();
    outcome.warnings = run.warnings();
  }
  outcome.registry = testsupport::ReadFile("tempreg.reg");
  return outcome;
}

TEST(TableAheadTest, ATablePreparedAheadReadsAsInItsTurn) {
  struct Case {
    const char* name;
    const char* second;  // U.txt, or null for none
  };
  const Case cases[] = {
      {"plain rows", "Key\tA\tB\nOne\t1\t2\nTwo\t3\t4\nOne\t5\t6\n"},
      {"a quoted cell warns", "Key\tA\nOne\t\"1\"\nTwo\t2\n"},
      {"a nameless row warns", "Key\tA\n\t1\nTwo\t2\n"},
      {"rows after the end warn", "Key\tA\nOne\t1\n\nTwo\t2\n"},
      {"a cell past the header warns", "Key\tA\nOne\t1\t9\n"},
      {"names that read back otherwise", "Key\tA=B\t[A\nOne\t1\t2\n"},
      {"not text", "\xFF\xFEK"},
      {"missing", nullptr},
      {"header only", "Key\tA\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    testsupport::ScopedWorkspace workspace(dir.path(), testsupport::BinDirectory());
    testsupport::WriteFile("T.txt", "Key\tA\nFirst\t0\n");
    if (c.second != nullptr) testsupport::WriteFile("U.txt", c.second);
    const Outcome in_turn = Build(Ahead::kNone);
    EXPECT_NE(in_turn.out.find("Building more:"), std::string::npos) << c.name;
    EXPECT_EQ(Build(Ahead::kSecond), in_turn) << c.name;
    EXPECT_EQ(Build(Ahead::kSecondBeforeFirst), in_turn) << c.name;
  }
}

}  // namespace
}  // namespace buildlib
