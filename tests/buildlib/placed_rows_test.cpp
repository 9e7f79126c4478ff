// Rows read from their table's own cells, when the converter places the
// registry without its bytes, against the same rows read back from the
// registry's bytes: every getter on every column of tables made to bend the
// rules (percent cells, names shared by columns in another letter case, a
// column named as the rows' place, rows repeating a name, numbers and lists
// that do and do not read) gives the same values, warnings and progress, and
// the registry file left behind has the same bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buildlib/converter.h"
#include "buildlib/linked_converter.h"
#include "buildlib/run_context.h"
#include "buildlib/table_loop.h"
#include "hivecast/ini_conversion.h"
#include "tests/support/test_support.h"

namespace buildlib {
namespace {

// The linked conversion without placing: the registry is made as bytes and
// the rows are read from them.
class BytesConverter final : public Converter {
 public:
  int Convert(RunContext& run, std::string_view ini_text, const std::string& table_name,
              platform::LargeBuffer* registry) override {
    return linked_.Convert(run, ini_text, table_name, registry);
  }
  int ConvertSections(RunContext& run, hivecast::SectionSource& sections, const std::string& table_name,
                      platform::LargeBuffer* registry) override {
    return linked_.ConvertSections(run, sections, table_name, registry);
  }

 private:
  LinkedConverter linked_;
};

// What one run says and leaves: every value read, standard output and error,
// and the registry file.
struct Reading {
  std::string values;
  std::string out;
  std::string err;
  std::string registry;
};

std::string ListText(const std::vector<int32_t>& list) {
  std::string text;
  for (int32_t v : list) text += std::to_string(v) + ";";
  return text;
}
std::string ListText(const std::vector<float>& list) {
  std::string text;
  for (float v : list) text += std::to_string(v) + ";";
  return text;
}
std::string ListText(const std::vector<std::string>& list) {
  std::string text;
  for (const std::string& v : list) text += "[" + v + "]";
  return text;
}

Reading Read(const std::string& table, const std::vector<Column>& columns, Converter& converter) {
  testsupport::WriteFile("T.txt", table);
  Reading reading;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  {
    RunContext run;
    BuildTable(
        run, {"Building things:", "T.txt", HeaderKind::kOneRow},
        [&](const Row& row) {
          std::string& v = reading.values;
          v += "row " + std::string(row.name()) + " line " + std::to_string(row.line()) + "\n";
          for (const Column& column : columns) {
            std::string_view raw;
            const bool has_raw = row.RawText(column, &raw);
            v += " " + column.Key() + ": " + std::to_string(row.Int(column, -7)) + " " +
                 std::to_string(row.Byte(column, 9)) + " " + std::to_string(row.Real(column, 0.5f)) +
                 " [" + row.Text(column, "def") + "] " + ListText(row.IntList(column)) + " " +
                 ListText(row.RealList(column)) + " " + ListText(row.TextList(column)) + " " +
                 (row.Has(column) ? "has" : "none") + " " + (has_raw ? std::string(raw) : "-") + "\n";
          }
        },
        {}, &converter);
    run.KeepLastRegistry();
  }
  reading.out = testing::internal::GetCapturedStdout();
  reading.err = testing::internal::GetCapturedStderr();
  reading.registry = testsupport::ReadFile(RunContext::LastRegistryFile());
  return reading;
}

TEST(PlacedRowsTest, RowsFromTheirCellsReadAsFromTheRegistryBytes) {
  struct Case {
    const char* name;
    std::string table;
    std::vector<Column> columns;
    const char* must_read = nullptr;  // a value line both ways must give
  };
  const std::vector<Case> cases = {
      {"numbers, percent cells and lists",
       "Name\tCount\tShare\tList\tNote\n"
       "Ann\t12\t50%\t1, 2,,3\tplain\n"
       "Bob\t 7 \t%\t1.5,x\t\n"
       "Cy\t300\t%%\t\t a , b \n"
       "Di\t1e3\t2.5%%\t-4\n"
       "Ed\tabc\t\t,\tlast\textra\n",
       {"Count", "Share", "List", "Note", "Name", "Missing", "SortOrderID", "count"}},
      {"columns sharing a name in another case, and one named as the rows' place",
       "Name\tDamage\tdamage\tSORTORDERID\t\n"
       "Sword\t1\t2\t40\tfree\n"
       "Axe\t3\t\t41\n"
       "Bow\t\t4\n",
       {"Damage", "DAMAGE", "SortOrderID", "", "Name"}},
      {"rows repeating a name, and lines ended by CR LF",
       "Name\tValue\r\n"
       "One\t1\r\n"
       "two\t2\r\n"
       "ONE\t3\r\n"
       "Three\t\r\n"
       "two\t5%\r\n",
       {"Value", "Name", "SortOrderID"}},
      // A row keeps where its cells lie only in a line of up to 65,535 bytes;
      // a longer one is cut again each time it is read.
      {"a line too long for its cells' places between two short ones",
       "Name\tNote\tMore\tValue\n"
       "Short\tx\tx\t1\n"
       "Long\t" + std::string(40000, 'n') + "\t" + std::string(40000, 'm') + "\t 2 \n"
       "Last\ty\ty\t3\n",
       {"Value", "Note", "More", "Name"},
       " Value: 2 2 2.000000 [2] 2; 2.000000; [2] has 2\n"},
  };
  testsupport::TempDir dir;
  testsupport::ScopedWorkspace workspace{dir.path(), testsupport::BinDirectory()};
  for (const Case& c : cases) {
    LinkedConverter linked;
    BytesConverter bytes;
    const Reading placed = Read(c.table, c.columns, linked);
    const Reading converted = Read(c.table, c.columns, bytes);
    EXPECT_EQ(placed.values, converted.values) << c.name;
    EXPECT_EQ(placed.out, converted.out) << c.name;
    EXPECT_EQ(placed.err, converted.err) << c.name;
    EXPECT_EQ(placed.registry, converted.registry) << c.name;
    EXPECT_FALSE(placed.registry.empty()) << c.name;
    EXPECT_NE(placed.values.find("row"), std::string::npos) << c.name;
    if (c.must_read != nullptr) {
      EXPECT_NE(placed.values.find(c.must_read), std::string::npos) << c.name << "\n" << placed.values;
    }
  }
}

// A placed registry is held until the run ends: a later table that does not
// convert leaves it as the last registry, one that converts replaces it.
TEST(PlacedRowsTest, TheLastPlacedRegistryIsWrittenAsTheRunEnds) {
  testsupport::TempDir dir;
  testsupport::ScopedWorkspace workspace{dir.path(), testsupport::BinDirectory()};
  const std::string first = "Name\tA\nOne\t1\n";
  const std::string second = "Name\tB\nTwo\t2\nThree\t3\n";
  // A row name longer than a registry name may be: the table does not convert.
  const std::string unconvertible = "Name\tB\n" + std::string(70000, 'x') + "\t2\n";
  BytesConverter bytes;
  const std::string first_registry = Read(first, {"A"}, bytes).registry;
  const std::string second_registry = Read(second, {"B"}, bytes).registry;
  ASSERT_NE(first_registry, second_registry);
  struct Case {
    std::string later_table;
    std::string last_registry;
    int failed_tables;
  };
  const Case cases[] = {{second, second_registry, 0}, {unconvertible, first_registry, 1}};
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    RunContext run;
    testsupport::WriteFile("T.txt", first);
    testsupport::WriteFile("U.txt", c.later_table);
    BuildTable(run, {"Building things:", "T.txt", HeaderKind::kOneRow}, [](const Row&) {});
    BuildTable(run, {"Building more:", "U.txt", HeaderKind::kOneRow}, [](const Row&) {});
    run.KeepLastRegistry();
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(run.failed_tables(), c.failed_tables);
    EXPECT_EQ(testsupport::ReadFile(RunContext::LastRegistryFile()), c.last_registry);
  }
}

}  // namespace
}  // namespace buildlib
