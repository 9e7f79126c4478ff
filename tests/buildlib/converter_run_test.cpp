// A table's trip through the converter: its rows come back from the registry
// in file order with their lines, the private files go, the last registry
// file stays at its shared name, and the converter linked into the process
// writes the very bytes the program hivecast writes.
#include "buildlib/converter_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "buildlib/converter_process.h"
#include "buildlib/file_registry.h"
#include "buildlib/registry_rows.h"
#include "buildlib/run_context.h"
#include "buildlib/table_file.h"
#include "buildlib/table_header.h"
#include "buildlib/table_warnings.h"
#include "hivecast/converter_in_process.h"
#include "platform/paths.h"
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

TEST_F(ConverterRunTest, BothConvertersWriteTheSameRegistryBytes) {
  testsupport::WriteFile("Weapons.txt", kTable);
  ConverterProcess process;
  hivecast::ConverterInProcess in_process;
  std::string bytes[2];
  Converter* converters[2] = {&process, &in_process};
  for (int i = 0; i < 2; ++i) {
    ConverterRun run;
    RegistryRows rows;
    ASSERT_EQ(Convert("Weapons.txt", *converters[i], &run, &rows), 1) << i;
    bytes[i] = testsupport::ReadFile(run.RegistryFileName());
  }
  EXPECT_FALSE(bytes[0].empty());
  EXPECT_EQ(testsupport::Hex(bytes[1]), testsupport::Hex(bytes[0]));
}

TEST_F(ConverterRunTest, RowsComeBackInFileOrderWithTheirLines) {
  testsupport::WriteFile("Weapons.txt", kTable);
  hivecast::ConverterInProcess converter;
  ConverterRun run;
  RegistryRows rows;
  TableWarnings warnings("Weapons.txt", context_);
  ASSERT_EQ(Convert("Weapons.txt", converter, &run, &rows, &warnings), 1);
  EXPECT_EQ(rows.size(), 4u);
  CFileRegistry registry;
  ASSERT_EQ(registry.Open(run.RegistryFileName()), 1);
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

  testing::internal::CaptureStderr();
  rows.WarnRepeatedNames(sections.size(), &warnings);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Weapons.txt:6: warning: row \"AXE\" repeats the name of line 4; its cells replace "
            "that row's\n");
}

TEST_F(ConverterRunTest, TheLastRegistryFileStaysAtItsSharedName) {
  testsupport::WriteFile("T.txt", "Key\tA\nOne\t1\n");
  hivecast::ConverterInProcess converter;
  std::string bytes;
  {
    ConverterRun run;
    RegistryRows rows;
    ASSERT_EQ(Convert("T.txt", converter, &run, &rows), 1);
    bytes = testsupport::ReadFile(run.RegistryFileName());
    EXPECT_EQ(testsupport::ListDir(".").size(), 3u);  // the table, the INI file, the registry file
    run.RemoveTempFiles(ConverterRun::KeepRegistry::kYes);
  }
  EXPECT_EQ(testsupport::ListDir("."), (std::vector<std::string>{"T.txt", "tempreg.reg"}));
  EXPECT_EQ(testsupport::ReadFile(ConverterRun::LastRegistryFile()), bytes);
  {
    // A conversion that is dropped unfinished leaves nothing of its own.
    ConverterRun run;
    RegistryRows rows;
    ASSERT_EQ(Convert("T.txt", converter, &run, &rows), 1);
  }
  EXPECT_EQ(testsupport::ListDir("."), (std::vector<std::string>{"T.txt", "tempreg.reg"}));
}

TEST_F(ConverterRunTest, AFailedConversionNamesTheTableAndLeavesNoFiles) {
  // A column name opening with '[' makes "[x=1", a section line without its ']'.
  testsupport::WriteFile("T.txt", "Key\t[x\nOne\t1\n");
  hivecast::ConverterInProcess converter;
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
