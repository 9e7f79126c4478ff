// A table's trip through the converter: its rows come back from the registry
// in file order with their lines, nothing but the last registry file is left
// in the folder, and the converter linked into the builders makes the very
// bytes the program hivecast writes.
#include "buildlib/converter_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "buildlib/file_registry.h"
#include "buildlib/linked_converter.h"
#include "buildlib/registry_rows.h"
#include "buildlib/run_context.h"
#include "buildlib/table_file.h"
#include "buildlib/table_header.h"
#include "buildlib/table_warnings.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "tests/support/test_support.h"

namespace buildlib {
namespace {

// Runs inside a fresh directory, with the built hivecast on PATH.
class ConverterRunTest : public ::testing::Test {
 protected:

  // Converts the one-row table `name` with `converter`; 1 when it converted.
  int Convert(const std::string& name, Converter& converter, ConverterRun* run,
              RegistryRows* rows, TableWarnings* warnings = nullptr) {
    if (!file_.Load(name)) return 0;
    ReadHeader(file_, HeaderKind::kOneRow, &header_);
    return run->Convert(context_, file_, header_, converter, rows, warnings);
  }

  RunContext context_;
  testsupport::TempDir dir_;
  testsupport::ScopedWorkspace workspace_{dir_.path(), testsupport::BinDirectory()};
  TableFile file_;
  TableHeader header_;
};

const char kTable[] =
    "Name\tDamage\tChance\tKind\n"
    "Sword\t12\t50%\tblade\n"
    "\t\t\t\n"
    "axe\t7\n"
    "Bow\t3\t\tbow\n"
    "AXE\t9\t10%\n";

// Hands the INI text on to the linked converter, keeping a copy.
class KeepingConverter final : public Converter {
 public:
  int Convert(RunContext& run, std::string_view ini_text, const std::string& table_name,
              platform::LargeBuffer* registry) override {
    text = std::string(ini_text);
    return linked.Convert(run, ini_text, table_name, registry);
  }
  std::string text;
  LinkedConverter linked;
};

TEST_F(ConverterRunTest, TheLinkedConverterMakesTheBytesOfTheProgram) {
  testsupport::WriteFile("Weapons.txt", kTable);
  KeepingConverter converter;
  ConverterRun run;
  RegistryRows rows;
  ASSERT_EQ(Convert("Weapons.txt", converter, &run, &rows), 1);
  const std::string linked(context_.registry().view());
  testsupport::WriteFile("converted.ini", converter.text);
  std::string said;
  const platform::ProcessResult ran = platform::RunHidden(
      testsupport::ProgramPath("hivecast"), {"converted.ini"}, &said);
  ASSERT_EQ(ran.outcome, platform::ProcessResult::Outcome::kExited) << said;
  ASSERT_EQ(ran.exit_code, 0) << said;
  EXPECT_FALSE(linked.empty());
  EXPECT_EQ(testsupport::Hex(linked), testsupport::Hex(testsupport::ReadFile("converted.reg")));
}

TEST_F(ConverterRunTest, RowsComeBackInFileOrderWithTheirLines) {
  testsupport::WriteFile("Weapons.txt", kTable);
  LinkedConverter converter;
  ConverterRun run;
  RegistryRows rows;
  TableWarnings warnings("Weapons.txt", context_);
  ASSERT_EQ(Convert("Weapons.txt", converter, &run, &rows, &warnings), 1);
  EXPECT_EQ(rows.size(), 4u);
  CFileRegistry registry;
  ASSERT_EQ(registry.OpenBytes(context_.registry().view()), 1);
  std::vector<CFileRegistry::Section> sections;
  std::vector<int> lines;
  rows.GetSortedSections(registry, &sections, &lines);
  // "AXE" replaced "axe" with its cells, in its own place among the rows.
  std::vector<std::string> names;
  for (const auto& section : sections) names.emplace_back(section.name());
  EXPECT_EQ(names, (std::vector<std::string>{"Sword", "Bow", "AXE"}));
  EXPECT_EQ(lines, (std::vector<int>{2, 5, 6}));
  EXPECT_EQ(registry.GetString(sections[0], "Chance", ""), "50");
  EXPECT_EQ(registry.GetString(sections[2], "Damage", ""), "9");
  EXPECT_EQ(registry.GetString(sections[1], "Chance", "none"), "none");
  registry.Close();

  // The warnings of the conversion are told first.
  warnings.TellMet();
  testing::internal::CaptureStderr();
  rows.WarnRepeatedNames(sections.size(), &warnings);
  warnings.TellMet();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Weapons.txt:6: warning: row \"AXE\" repeats the name of line 4; its cells replace "
            "that row's\n");
}

TEST_F(ConverterRunTest, TheLastRegistryFileStaysAtItsSharedName) {
  testsupport::WriteFile("T.txt", "Key\tA\nOne\t1\n");
  LinkedConverter converter;
  std::string bytes;
  {
    ConverterRun run;
    RegistryRows rows;
    ASSERT_EQ(Convert("T.txt", converter, &run, &rows), 1);
    bytes = std::string(context_.registry().view());
    // The conversion works in memory.
    EXPECT_EQ(testsupport::ListDir("."), (std::vector<std::string>{"T.txt"}));
    run.RemoveTempFiles(ConverterRun::KeepRegistry::kYes);
  }
  context_.KeepLastRegistry();
  EXPECT_EQ(testsupport::ListDir("."), (std::vector<std::string>{"T.txt", "tempreg.reg"}));
  EXPECT_EQ(testsupport::ReadFile(ConverterRun::LastRegistryFile()), bytes);
  {
    // A conversion that is dropped unfinished leaves the last file as it was.
    testsupport::WriteFile("T.txt", "Key\tA\nTwo\t2\n");
    ConverterRun run;
    RegistryRows rows;
    ASSERT_EQ(Convert("T.txt", converter, &run, &rows), 1);
  }
  context_.KeepLastRegistry();
  EXPECT_EQ(testsupport::ListDir("."), (std::vector<std::string>{"T.txt", "tempreg.reg"}));
  EXPECT_EQ(testsupport::ReadFile(ConverterRun::LastRegistryFile()), bytes);
}

TEST_F(ConverterRunTest, AFailedConversionNamesTheTableAndLeavesNoFiles) {
  // A column name opening with '[' makes "[x=1", a section line without its ']'.
  testsupport::WriteFile("T.txt", "Key\t[x\nOne\t1\n");
  LinkedConverter converter;
  ConverterRun run;
  RegistryRows rows;
  const int errors = context_.errors();
  testing::internal::CaptureStderr();
  EXPECT_EQ(Convert("T.txt", converter, &run, &rows), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "ERROR: The converter \"hivecast\" failed on the table \"T.txt\" (exit status 1).\n"
            "hivecast: \"T.txt\", line 4: the section line has no closing ']'; no registry file "
            "written\n");
  EXPECT_EQ(context_.errors(), errors + 1);
  EXPECT_EQ(testsupport::ListDir("."), (std::vector<std::string>{"T.txt"}));
}

}  // namespace
}  // namespace buildlib
