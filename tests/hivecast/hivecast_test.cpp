// The hivecast program end to end: file naming, messages, exit statuses and
// the rule that a failed run leaves no registry file.
#include <gtest/gtest.h>

#include <functional>

#include "tests/hivecast/registry_test_reader.h"
#include "tests/support/test_support.h"

namespace {

using testsupport::Failure;
using testsupport::FailureText;


using testsupport::FileExists;
using testsupport::ListDir;
using testsupport::ReadFile;
using testsupport::Run;
using testsupport::RunResult;
using testsupport::TempDir;
using testsupport::WriteFile;

// Two sections laid out as the builders write them, each after a blank line. Axe has no Chance, so
// sections need not share keys.
const char kTableIni[] =
    "\n[Sword]\nName=Sword\nDamage=12\nChance=50\nSortOrderID=0\n"
    "\n[Axe]\nName=Axe\nDamage=9\nSortOrderID=1\n";

// The program runs with the temporary directory as its working directory, so relative arguments
// and anything the program writes stay inside that directory.
RunResult Hivecast(const TempDir& dir, const std::vector<std::string>& args) {
  return Run(testsupport::ProgramPath("hivecast"), args, dir.path());
}

// A successful run prints nothing and exits 0. The registry goes beside the INI file (in sub/, not
// the working directory) under the same stem with ".reg".
TEST(HivecastTest, WritesTheRegistryBesideTheIniFileTheSameEveryRun) {
  TempDir dir;
  testsupport::MakeDirectory(dir.File("sub"));
  WriteFile(dir.File("sub/tempreg.ini"), kTableIni);

  RunResult first = Hivecast(dir, {"sub/tempreg.ini"});
  EXPECT_EQ(first.exit_status, 0);
  EXPECT_EQ(first.err, "");
  EXPECT_EQ(first.out, "");
  const std::string bytes = ReadFile(dir.File("sub/tempreg.reg"));
  hivecast_test::TestRegistry registry;
  std::string error;
  ASSERT_TRUE(registry.Decode(bytes, &error)) << error;
  EXPECT_EQ(registry.Dump(),
            "[Sword]\nName=Sword\nDamage=12\nChance=50\nSortOrderID=0\n"
            "[Axe]\nName=Axe\nDamage=9\nSortOrderID=1\n");

  // A second run over the same input must give byte-identical output. The listing must show only
  // the two files, so no temporary file is left behind.
  EXPECT_EQ(Hivecast(dir, {"sub/tempreg.ini"}).exit_status, 0);
  EXPECT_EQ(ReadFile(dir.File("sub/tempreg.reg")), bytes);
  EXPECT_EQ(ListDir(dir.File("sub")), (std::vector<std::string>{"tempreg.ini", "tempreg.reg"}));
}

// Only a final ".ini" is replaced, whatever its case, and the new extension is always lower-case:
// "TABLE.INI" gives "TABLE.reg". Any other name gets ".reg" appended, and the bare name ".ini"
// becomes ".reg".
TEST(HivecastTest, RegistryNameReplacesOnlyAFinalIniExtension) {
  const std::pair<const char*, const char*> names[] = {
      {"table.ini", "table.reg"},
      {"TABLE.INI", "TABLE.reg"},
      {"table", "table.reg"},
      {"table.ini.txt", "table.ini.txt.reg"},
      {".ini", ".reg"},
  };
  for (const auto& [ini, reg] : names) {
    TempDir dir;
    WriteFile(dir.File(ini), kTableIni);
    EXPECT_EQ(Hivecast(dir, {ini}).exit_status, 0) << ini;
    EXPECT_EQ(ListDir(dir.path()), (std::vector<std::string>{ini, reg})) << ini;
  }
}

TEST(HivecastTest, RepeatedSectionIsWarnedAboutAndTheLaterOneKept) {
  TempDir dir;
  WriteFile(dir.File("t.ini"), "[Sword]\nDamage=12\n[Axe]\nDamage=9\n[sword]\nDamage=14\n");
  RunResult run = Hivecast(dir, {"t.ini"});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.err,
            "hivecast: warning: \"t.ini\", line 5: section \"sword\" occurs again; it replaces the "
            "earlier section of that name\n");
  hivecast_test::TestRegistry registry;
  std::string error;
  ASSERT_TRUE(registry.Decode(ReadFile(dir.File("t.reg")), &error)) << error;
  EXPECT_EQ(registry.Dump(), "[sword]\nDamage=14\n[Axe]\nDamage=9\n");
}

// Usage errors exit with 2, and failures to read, parse or write exit with 1. files_after shows
// that no .reg file appears in any failing case; the one t.reg listed is the directory the setup
// made.
TEST(HivecastTest, FailuresExplainThemselvesAndLeaveNoRegistryFile) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::function<void(const TempDir&)> setup;
    int exit_status;
    std::string err;
    std::vector<std::string> files_after;
  };
  // The closure captures name and text by value, so it stays valid after the temporary string
  // argument is gone.
  auto write = [](const char* name, std::string text) {
    return [=](const TempDir& dir) { WriteFile(dir.File(name), text); };
  };
  const std::string help_hint =
      "Run 'hivecast --help' for its usage, what it reads and writes, and its exit statuses.\n";
  const Case cases[] = {
      {"no argument", {}, write("t.ini", kTableIni), 2,
       "hivecast: expected one argument, the INI file to convert, but got 0\n"
       "usage: hivecast <file.ini>\n" + help_hint,
       {"t.ini"}},
      {"two arguments", {"t.ini", "u.ini"}, write("t.ini", kTableIni), 2,
       "hivecast: expected one argument, the INI file to convert, but got 2\n"
       "usage: hivecast <file.ini>\n" + help_hint,
       {"t.ini"}},
      {"missing file", {"absent.ini"}, [](const TempDir&) {}, 1,
       "hivecast: cannot read \"absent.ini\": " + FailureText(Failure::kNoSuchFile) + "\n", {}},
      {"a directory", {"d.ini"}, [](const TempDir& dir) { testsupport::MakeDirectory(dir.File("d.ini")); },
       1, "hivecast: cannot read \"d.ini\": " + FailureText(Failure::kIsDirectory) + "\n", {"d.ini"}},
      {"unclosed section", {"t.ini"}, write("t.ini", "[A]\nx=1\n[B\ny=2\n"), 1,
       "hivecast: \"t.ini\", line 3: the section line has no closing ']'; no registry file "
       "written\n",
       {"t.ini"}},
      {"text over the limit", {"t.ini"},
       write("t.ini", "[A]\nDescription=" + std::string(70000, 'x') + "\n"), 1,
       "hivecast: \"t.ini\": section \"A\", key \"Description\": the text is 70000 bytes long; a "
       "text holds at most 65535 bytes; no registry file written\n",
       {"t.ini"}},
      {"registry path taken by a directory", {"t.ini"},
       [&](const TempDir& dir) {
         // t.reg is created as a directory so the input reads and parses but the final write
         // fails. The listing afterwards shows that directory unchanged and no other file.
         WriteFile(dir.File("t.ini"), kTableIni);
         testsupport::MakeDirectory(dir.File("t.reg"));
       },
       1, "hivecast: cannot write \"t.reg\": " + FailureText(Failure::kIsDirectory) + "\n",
       {"t.ini", "t.reg"}},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh directory, so files from one case cannot change another.
    TempDir dir;
    c.setup(dir);
    RunResult run = Hivecast(dir, c.args);
    EXPECT_EQ(run.exit_status, c.exit_status) << c.what;
    EXPECT_EQ(run.err, c.err) << c.what;
    EXPECT_EQ(ListDir(dir.path()), c.files_after) << c.what;
  }
}

}  // namespace
