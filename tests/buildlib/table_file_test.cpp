#include "buildlib/table_cells.h"
#include "buildlib/table_file.h"

#include "buildlib/converter_run.h"
#include "buildlib/linked_converter.h"
#include "buildlib/registry_rows.h"
#include "buildlib/table_header.h"
#include "buildlib/table_loop.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "buildlib/run_context.h"
#include "platform/paths.h"
#include "tests/support/header_names.h"
#include "tests/support/test_support.h"

namespace buildlib {
namespace {

using testsupport::TempDir;

// The converter the builders link, and the INI text the rows stand for; or,
// told to fail, a converter that reports and converts nothing. The linked
// converter takes the rows without their text: what it makes of them must be
// what it makes of the text.
class RecordingConverter final : public Converter {
 public:
  int Convert(RunContext& run, std::string_view ini_text, const std::string& table_name,
              platform::LargeBuffer* registry) override {
    text = std::string(ini_text);
    if (fail) return run.ReportError("The converter failed on \"%s\".\n", table_name.c_str());
    return linked.Convert(run, ini_text, table_name, registry);
  }
  int ConvertSections(RunContext& run, hivecast::SectionSource& sections, const std::string& table_name,
                      platform::LargeBuffer* registry) override {
    platform::LargeBuffer of_text;
    const int through_text = Converter::ConvertSections(run, sections, table_name, &of_text);
    if (fail) return through_text;
    const int status = linked.ConvertSections(run, sections, table_name, registry);
    EXPECT_EQ(status, through_text);
    if (status == 1) {
      EXPECT_TRUE(registry->view() == of_text.view()) << table_name;
    }
    return status;
  }

  std::string text;
  bool fail = false;
  LinkedConverter linked;
};

// A table on its way through the converter, as the table loop takes it.
struct Table {
  int Load(const std::string& name) { return file.Load(name); }
  int ReadHeader() { return buildlib::ReadHeader(file, HeaderKind::kOneRow, &header); }
  int ReadGroupedHeader() { return buildlib::ReadHeader(file, HeaderKind::kTwoRow, &header); }
  int ConvertToRegistry(RunContext& context) {
    return run.Convert(context, file, header, converter, &rows, nullptr);
  }
  std::vector<std::string> column_names() const { return testsupport::EveryColumnName(header); }
  const std::string& IniText() const { return converter.text; }

  TableFile file;
  TableHeader header;
  RecordingConverter converter;
  RegistryRows rows;
  ConverterRun run;
};

TEST(SplitCellsTest, CellsAreTrimmedAndEmptyCellsKept) {
  struct Case {
    std::string text;
    std::vector<std::string> cells;
  };
  const Case cases[] = {
      {"Sword\t12", {"Sword", "12"}},
      {"Sword\t", {"Sword", ""}},
      {"", {""}},
      {" a \t\t b\r", {"a", "", "b"}},
      {"\v x \f", {"x"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> cells{"stale"};
    EXPECT_EQ(SplitCells(c.text, &cells), 1);
    EXPECT_EQ(cells, c.cells) << c.text;
  }
}

// One vector splits line after line, as a table is read: each line leaves
// exactly its own cells, whether the line before had more or fewer.
TEST(SplitCellsTest, AVectorReusedLineAfterLineHoldsOnlyTheLastLine) {
  const std::string long_cell = "a cell too long to sit inside its string object";
  const std::pair<std::string, std::vector<std::string>> lines[] = {
      {"a	b	c	d", {"a", "b", "c", "d"}},
      {" x ", {"x"}},
      {long_cell + "		" + long_cell, {long_cell, "", long_cell}},
      {"short	" + long_cell.substr(0, 3), {"short", "a c"}},
      {"", {""}},
  };
  std::vector<std::string> cells;
  for (const auto& [line, expected] : lines) {
    SplitCells(line, &cells);
    EXPECT_EQ(cells, expected) << line;
  }
}

// A row keeps its cells up to its last written one, and no more than the
// cap (its first always), yet counts all of them.
TEST(SplitRowCellsTest, KeepsCellsUnderTheCapAndCountsTheRest) {
  struct Case {
    std::string text;
    size_t cap;
    std::vector<std::string_view> cells;
    size_t all;
    size_t written;
  };
  const Case cases[] = {
      {"Sword\t12\t\t", SIZE_MAX, {"Sword", "12"}, 4, 2},
      {"Sword\t\t\t\tx", 2, {"Sword"}, 5, 5},
      {"Sword\t12\t\tx", 2, {"Sword", "12"}, 4, 4},
      {"Sword\t\t7\t\tx\t", 3, {"Sword", "", "7"}, 6, 5},
      {"\t\tx", 1, {""}, 3, 3},
      {"\t\t", 0, {""}, 3, 1},
      {"Sword\tx", 0, {"Sword"}, 2, 2},
  };
  for (const Case& c : cases) {
    std::vector<std::string_view> cells{"stale"};
    const RowWidth width = SplitRowCells(c.text, &cells, c.cap);
    EXPECT_EQ(cells, c.cells) << c.text;
    EXPECT_EQ(width.cells, c.all) << c.text;
    EXPECT_EQ(width.written, c.written) << c.text;
  }
}

// Runs table operations inside a temporary directory, with a stand-in
// converter on PATH that records its argument and exits with `status`.
class TableDir : public ::testing::Test {
 protected:
  TempDir dir_;
  testsupport::ScopedWorkspace workspace_{dir_.path(), dir_.path()};
  RunContext run_;
};

TEST_F(TableDir, IniTextOfARow) {
  testsupport::WriteFile("Weapons.txt", "Name\tDamage\tChance\nSword\t12\t50%\n");
  Table table;
  ASSERT_EQ(table.Load("Weapons.txt"), 1);
  ASSERT_EQ(table.ReadHeader(), 1);
  ASSERT_EQ(table.ConvertToRegistry(run_), 1);
  EXPECT_EQ(table.IniText(), "\n[Sword]\nName=Sword\nDamage=12\nChance=50\nSortOrderID=0\n");
  // The conversion works in memory: no file of its own in the folder.
  EXPECT_EQ(testsupport::ListDir("."), std::vector<std::string>{"Weapons.txt"});
}

TEST_F(TableDir, RowsCellsAndTheEndOfTheTable) {
  testsupport::WriteFile("T.txt",
                         "Key\tA\tB\r\n"
                         "\tskipped\tx\r\n"      // no key: no section, no number
                         "50%\t%\t  \r\n"        // '%' kept in the name only
                         "One\t1\r\n"            // fewer cells than columns
                         "Two\t1\t2\t3\r\n"      // more cells than columns
                         "\r\n"                  // a lone CR is a row without a key
                         "Three\t3\n"
                         "\n"                    // an empty line ends the table
                         "Four\t4\n");
  Table table;
  ASSERT_EQ(table.Load("T.txt"), 1);
  ASSERT_EQ(table.ReadHeader(), 1);
  EXPECT_EQ(table.column_names(), (std::vector<std::string>{"Key", "A", "B"}));
  ASSERT_EQ(table.ConvertToRegistry(run_), 1);
  EXPECT_EQ(table.IniText(),
            "\n[50%]\nKey=50\nSortOrderID=0\n"
            "\n[One]\nKey=One\nA=1\nSortOrderID=1\n"
            "\n[Two]\nKey=Two\nA=1\nB=2\nSortOrderID=2\n"
            "\n[Three]\nKey=Three\nA=3\nSortOrderID=3\n");
}

TEST_F(TableDir, RowsConvertAsTheirText) {
  // Repeated rows and columns, brackets and carriage returns inside cells,
  // and column names that would not read back from a text as written.
  const char* const tables[] = {
      "Key\tA\tB\ta\tSortOrderID\nSword\t1\t2\t3\t9\n[Ring] of]\tx\ry\t\r\t\t\nsword\t5\nAxe\t4\t5\t6\t7\n",
      "Key\tA=B\t[C]\tD\nOne\t1\t2\t3\nTwo\t4\t5\t6\n",
  };
  for (const char* text : tables) {
    testsupport::WriteFile("T.txt", text);
    Table table;
    ASSERT_EQ(table.Load("T.txt"), 1);
    ASSERT_EQ(table.ReadHeader(), 1);
    EXPECT_EQ(table.ConvertToRegistry(run_), 1) << text;
  }
}

TEST_F(TableDir, LastLineWithoutLineFeedIsRead) {
  testsupport::WriteFile("T.txt", "Key\nOne\nTwo");
  Table table;
  ASSERT_EQ(table.Load("T.txt"), 1);
  table.ReadHeader();
  ASSERT_EQ(table.ConvertToRegistry(run_), 1);
  EXPECT_EQ(table.IniText(),
            "\n[One]\nKey=One\nSortOrderID=0\n\n[Two]\nKey=Two\nSortOrderID=1\n");
}

TEST_F(TableDir, LongLinesAreReadWhole) {
  std::string long_cell(5000, 'q');
  testsupport::WriteFile("T.txt", "Key\tText\nRow\t" + long_cell + "\n");
  Table table;
  ASSERT_EQ(table.Load("T.txt"), 1);
  table.ReadHeader();
  ASSERT_EQ(table.ConvertToRegistry(run_), 1);
  EXPECT_EQ(table.IniText(),
            "\n[Row]\nKey=Row\nText=" + long_cell + "\nSortOrderID=0\n");
}

TEST_F(TableDir, MissingTableIsOneConsoleLine) {
  Table table;
  testing::internal::CaptureStdout();
  EXPECT_EQ(table.Load("Skills.txt"), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Can't open file \"Skills.txt\".\n");
}

TEST_F(TableDir, FailingConverterIsReportedAndTheTableSkipped) {
  testsupport::WriteFile("T.txt", "Key\nOne\n");
  testsupport::WriteFile("tempreg.reg", "older");
  RecordingConverter converter;
  converter.fail = true;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int filled = 0;
  EXPECT_EQ(BuildTable(run_, {"Building things:", "T.txt", HeaderKind::kOneRow},
                       [&](const Row&) { ++filled; }, {}, &converter),
            0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Building things:");
  EXPECT_EQ(err, "ERROR: The converter failed on \"T.txt\".\n");
  EXPECT_EQ(run_.errors(), 1);
  EXPECT_EQ(run_.failed_tables(), 1);
  EXPECT_FALSE(run_.stopped());
  EXPECT_EQ(filled, 0);
  // The failed conversion leaves no file of its own behind, and the last
  // registry file of an earlier table stays.
  EXPECT_EQ(testsupport::ListDir("."), (std::vector<std::string>{"T.txt", "tempreg.reg"}));
  EXPECT_EQ(testsupport::ReadFile("tempreg.reg"), "older");
}

TEST(GroupedHeaderTest, GroupsNameTheirColumns) {
  struct Case {
    std::string header;
    std::vector<std::string> columns;
  };
  const Case cases[] = {
      {"Name\tGraphics Data\t\n\tSkin Index\tHair\n",
       {"Name", "Graphics Data Skin Index", "Graphics Data Hair"}},
      {"General\tAvailable In Shop\t\nPrice\t1\t2\n",
       {"General", "Available In Shop 1", "Available In Shop 2"}},
      // No group in the first cell: leading columns are named by their own cell.
      {"\t-x\tZone\t\nA\tB\tC\tD\n", {"A", "B", "Zone C", "Zone D"}},
      // A second line too short: missing sub-names are empty.
      {"Name\tGroup\t\t\n\tOne\n", {"Name", "Group One", "Group ", "Group "}},
      // Only one line.
      {"Name\tGroup\t\n", {"Name", "Group ", "Group "}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    testsupport::WriteFile(dir.File("T.txt"), c.header);
    Table table;
    ASSERT_EQ(table.Load(dir.File("T.txt")), 1);
    EXPECT_EQ(table.ReadGroupedHeader(), 1);
    EXPECT_EQ(table.column_names(), c.columns) << c.header;
  }
}

}  // namespace
}  // namespace buildlib
