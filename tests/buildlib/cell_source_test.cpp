// Declared records filled by the one filler: from a line's cells by position
// (PositionCells), each declaration read as its type with its default, and
// the same declarations meaning the same when read by name from a converted
// table's rows.
#include "buildlib/cell_source.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "buildlib/record_fields.h"
#include "buildlib/run_context.h"
#include "buildlib/table_cells.h"
#include "buildlib/table_loop.h"
#include "buildlib/linked_converter.h"
#include "tests/support/test_support.h"

namespace buildlib {
namespace {

struct Sample {
  std::string name;
  int32_t count = 0;
  float scale = 0.0f;
  int32_t position = -1;  // no cell: the builder's
  float whole = 0.0f;
  std::vector<std::string> tags;

  void Describe(buildlib::FieldVisitor& v) {
    using namespace buildlib;
    Declare(v, 0, "Name", name, TextCell("Name", ""));
    Declare(v, 1, "Count", count, IntCell("Count", 0));
    Declare(v, 2, "Scale", scale, RealCell("Scale", 0.0f));
    Declare(v, 3, "Position", position);
    Declare(v, 4, "Whole", whole, IntCell("Whole", 0));
    Declare(v, 5, "Tags", tags, TextListCell("Tags"));
  }
};

TEST(FillFromCellsTest, CellsInDeclarationOrderReadAsTheirTypes) {
  struct Case {
    std::vector<std::string_view> cells;
    Sample expected;
  } cases[] = {
      {{" Bob ", " 12x", "2.5e1", "2.7", "a, b,"}, {" Bob ", 12, 25.0f, -1, 2.0f, {"a", " b", ""}}},
      {{"\"q\"", "-3", "-0.5", "-9.9", ",x"}, {"\"q\"", -3, -0.5f, -1, -9.0f, {",x"}}},
      {{"only"}, {"only", 0, 0.0f, -1, 0.0f, {}}},
      {{}, {"", 0, 0.0f, -1, 0.0f, {}}},
      {{"", "abc", "x", "", ""}, {"", 0, 0.0f, -1, 0.0f, {}}},
  };
  // One record filled line after line, as the direct builders fill theirs:
  // each line leaves only its own values, shorter lists included.
  Sample sample;
  for (const Case& c : cases) {
    FillFromCells(c.cells, sample);
    EXPECT_EQ(sample.name, c.expected.name);
    EXPECT_EQ(sample.count, c.expected.count) << sample.name;
    EXPECT_EQ(sample.scale, c.expected.scale) << sample.name;
    EXPECT_EQ(sample.position, c.expected.position) << sample.name;
    EXPECT_EQ(sample.whole, c.expected.whole) << sample.name;
    EXPECT_EQ(sample.tags, c.expected.tags) << sample.name;
  }
}

// A declaration means the same in a direct table as in a converted one: a
// missing or empty cell takes its default; a cell that is there is read.
struct WithDefaults {
  std::string name;
  int32_t count = 0;
  float scale = 0.0f;
  float whole = 0.0f;

  void Describe(buildlib::FieldVisitor& v) {
    using namespace buildlib;
    Declare(v, 0, "Name", name, TextCell("Name", "nobody"));
    Declare(v, 1, "Count", count, IntCell("Count", 7));
    Declare(v, 2, "Scale", scale, RealCell("Scale", 1.5f));
    Declare(v, 3, "Whole", whole, IntCell("Whole", 3));
  }
};

TEST(FillFromCellsTest, MissingAndEmptyCellsTakeTheDeclaredDefaults) {
  struct Case {
    std::vector<std::string_view> cells;
    WithDefaults expected;
  } cases[] = {
      {{}, {"nobody", 7, 1.5f, 3.0f}},
      {{"", "", "", ""}, {"nobody", 7, 1.5f, 3.0f}},
      {{"Ann", "0", "0", "0"}, {"Ann", 0, 0.0f, 0.0f}},
      {{" ", "x", "x", "x"}, {" ", 0, 0.0f, 0.0f}},
      {{"Ann", "2"}, {"Ann", 2, 1.5f, 3.0f}},
  };
  auto fields = [](const WithDefaults& r) { return std::tie(r.name, r.count, r.scale, r.whole); };
  for (const Case& c : cases) {
    WithDefaults record;
    FillFromCells(c.cells, record);
    EXPECT_EQ(fields(record), fields(c.expected)) << c.cells.size() << " cells";
  }
}

// One table's lines read both ways: by name through the converter, and by
// position. Where the cells are clean, empty or missing, the declarations
// give the same record.
TEST(FillRecordTest, ADeclarationMeansTheSameByNameAndByPosition) {
  const std::vector<std::string> lines = {"Ann\t2\t2.5\t3", "Bob\t\t\t", "Cy\t-4", "Di"};
  std::string table = "Name\tCount\tScale\tWhole\n";
  for (const std::string& line : lines) table += line + "\n";

  testsupport::TempDir dir;
  const std::filesystem::path old_cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  testsupport::WriteFile("T.txt", table);
  RunContext run;
  LinkedConverter converter;
  std::vector<WithDefaults> by_name;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int built = BuildTable(
      run, {"Building things:", "T.txt", HeaderKind::kOneRow},
      [&](const Row& row) { FillRecord(row, by_name.emplace_back()); }, {}, &converter);
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  std::filesystem::current_path(old_cwd);
  ASSERT_EQ(built, 1);
  ASSERT_EQ(by_name.size(), lines.size());

  auto fields = [](const WithDefaults& r) { return std::tie(r.name, r.count, r.scale, r.whole); };
  for (size_t i = 0; i < lines.size(); ++i) {
    std::array<std::string_view, 4> cells;
    CutCells(lines[i], cells);
    WithDefaults by_position;
    FillFromCells(cells, by_position);
    EXPECT_EQ(fields(by_position), fields(by_name[i])) << lines[i];
  }
}

}  // namespace
}  // namespace buildlib
