// A large table's later rows, read on a second thread while the loop reads
// the earlier ones, must read as if the loop had read every row in turn: the
// same records, the same words on both streams in the same places, the same
// counts, whatever the later rows say.
#include "buildlib/later_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "buildlib/table_loop.h"
#include "tests/support/test_support.h"

namespace buildlib {
namespace {

using testsupport::TempDir;

const TableSpec kTable{"Building things:", "T.txt", HeaderKind::kOneRow};

// A record with a row's usual reads, and reads that tell the run something
// when a row asks for it by its "Word".
struct Thing {
  std::string name;
  int32_t cost = 0;
  std::string word;
  float scale = 0.0f;
  int32_t extra = 0;
  std::string tag;

  void Describe(FieldVisitor& v) {
    Declare(v, 1, "Name", name, TextCell("Name", ""));
    Declare(v, 2, "Cost", cost, IntCell("Cost", 7));
    Declare(v, 3, "Word", word, TextCell("Word", ""));
    Declare(v, 4, "Scale", scale, RealCell("Scale", 1.0f));
    Declare(v, 6, "Tag", tag, TextCell("Tag", ""));
    Declare(v, 5, "Extra", extra, Logic([this](const Row& row) {
              // A column only some rows read, the header lacks it.
              if (word == "extra") extra = row.Int("Extra", 3);
              if (word == "error") row.run().ReportError("A row asked for an error.\n");
              if (word == "unknown") row.Warn(Column("Word"), "\"unknown\" is not a word");
              if (word == "stop" && row.run().Stop(5)) std::printf("STOPPED\n");
            }));
  }
};

struct Outcome {
  std::string out, err, records;
  int ok = 0, errors = 0, warnings = 0, status = 0;
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  return os << "ok " << o.ok << ", errors " << o.errors << ", warnings " << o.warnings << ", status "
            << o.status << "\nerr:\n" << o.err << "out: " << o.out.size() << " bytes";
}

std::string Show(const std::vector<Thing>& things) {
  std::string text;
  for (const Thing& t : things) {
    text += t.name + " " + std::to_string(t.cost) + " " + t.word + " " + std::to_string(t.scale) + " " +
            std::to_string(t.extra) + " " + t.tag + "\n";
  }
  return text;
}

// Builds T.txt as a list (its later rows read on a worker) or row by row in turn.
Outcome Build(bool as_list) {
  Outcome outcome;
  RunContext run;
  std::vector<Thing> things;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  if (as_list) {
    outcome.ok = BuildList(run, kTable, &things);
  } else {
    std::vector<Thing> read;
    outcome.ok = BuildTable(run, kTable, [&](const Row& row) { FillRecord(row, read.emplace_back()); });
    if (outcome.ok) things = std::move(read);
  }
  outcome.out = testing::internal::GetCapturedStdout();
  outcome.err = testing::internal::GetCapturedStderr();
  outcome.records = Show(things);
  outcome.errors = run.errors();
  outcome.warnings = run.warnings();
  outcome.status = run.stopped() ? run.stop_status() : 0;
  return outcome;
}

// A table of `rows` rows; the rows named in `odd` get the row text given.
std::string Table(size_t rows, const std::vector<std::pair<size_t, std::string>>& odd) {
  std::string text = "Name\tCost\tWord\tScale\tTag\n";
  for (size_t i = 0; i < rows; ++i) {
    std::string row = "Thing" + std::to_string(i) + "\t" + std::to_string(i % 97) + "\tplain\t1.5\tt";
    for (const auto& [at, replaced] : odd) {
      if (at == i) row = "Thing" + std::to_string(i) + "\t" + replaced;
    }
    text += row + "\n";
  }
  return text;
}

TEST(LaterRowsTest, LaterRowsReadOnAWorkerReadAsInTurn) {
  constexpr size_t kRows = 3 * LaterRows::kRowsWorthSharing;
  constexpr size_t kLate = kRows - 10;  // a row the second thread reads
  struct Case {
    const char* name;
    std::vector<std::pair<size_t, std::string>> odd;
  };
  const Case cases[] = {
      {"plain rows", {}},
      {"bad numbers in both halves, past the shown few",
       {{5, "x\tplain\t1\tt"}, {kLate - 2, "y\tplain\t1\tt"}, {kLate - 1, "z\tplain\t1\tt"},
        {kLate, "w\tplain\t1\tt"}}},
      {"bad numbers only in the later rows", {{kLate, "x\tplain\t1\tt"}, {kLate + 1, "1\tplain\tq\tt"}}},
      {"a row's own warnings", {{3, "1\tunknown\t1\tt"}, {kLate, "1\tunknown\t1\tt"}}},
      {"a column only later rows read", {{kLate, "1\textra\t1\tt"}}},
      {"a short row whose cells look shifted", {{kLate, "plain\t1.5\tt"}}},
      {"an error in the later rows", {{kLate, "1\terror\t1\tt"}, {kLate + 2, "q\tplain\t1\tt"}}},
      {"a stop in the later rows", {{kLate - 5, "q\tplain\t1\tt"}, {kLate, "1\tstop\t1\tt"}}},
      {"a stop in the earlier rows", {{4, "1\tstop\t1\tt"}, {kLate, "q\tplain\t1\tt"}}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    testsupport::ScopedWorkspace workspace(dir.path(), testsupport::BinDirectory());
    testsupport::WriteFile("T.txt", Table(kRows, c.odd));
    const Outcome in_turn = Build(false);
    EXPECT_EQ(Build(true), in_turn) << c.name;
  }
}

}  // namespace
}  // namespace buildlib
