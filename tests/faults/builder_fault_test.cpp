// End-to-end fault tests of the builders: each runs the real programs in
// temporary folders under a failing condition and then checks the disk. A
// run either writes the complete new database and exits 0, or leaves the
// older database as it was and exits 1; either way none of its temporary
// files stays behind and nothing outside the run's own files is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "builders/builder_list.h"
#include "tests/support/fault_runs.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using faults::Outcome;
using faults::RunLimits;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

constexpr char kOlderDatabase[] = "an older database that must survive a failed run";

struct Builder {
  const char* program;
  const char* database;
};
// The builder called `program`, with its database's name from the list of builders.
Builder Named(const char* program) { return {program, builders::FindBuilder(program)->file_name}; }
const Builder kSwitchbake = Named("switchbake");
const Builder kTalentbake = Named("talentbake");
const Builder kCreaturebake = Named("creaturebake");
const Builder kTrailbake = Named("trailbake");
const Builder kSpeechbake = Named("speechbake");
const Builder kJournalbake = Named("journalbake");

// A levers table of `rows` rows, large enough for a run to be caught midway.
std::string LargeLevers(int rows) {
  std::string text =
      "Name\tPlace1\tPlace2\tScale\tSwitch Time\tMaterial\tSwitch Sound\tLever Description\n";
  for (int i = 0; i < rows; ++i) {
    text += "Lever " + std::to_string(i) +
            "\t1.5, 2.5\t3, 4\t1\t0.8\tIron\tlever_iron_heavy\tOpens gate number " +
            std::to_string(i) + " of the castle.\n";
  }
  return text;
}

// Puts a builder's tables in `dir`: its examples, or a large levers table.
void PutTables(const Builder& builder, const std::string& dir, int large_rows = 0) {
  if (large_rows > 0) {
    WriteFile(dir + "/LeverPrototypes.txt", LargeLevers(large_rows));
  } else {
    faults::CopyExamples(builder.program, dir);
  }
}

// The database a run writes alone, undisturbed.
std::string SoloDatabase(const Builder& builder, int large_rows = 0) {
  TempDir dir;
  PutTables(builder, dir.path(), large_rows);
  Outcome solo = faults::RunUndisturbed(builder.program, ".", dir.path());
  EXPECT_EQ(solo.exit_status, 0) << solo.err;
  return ReadFile(dir.File(builder.database));
}

#ifndef _WIN32
#if !defined(__SANITIZE_ADDRESS__)
// `text` with `folder` written DIR: missing tables are told with their
// folder's path. (Only the memory limit tests, which no sanitizer runs,
// compare such texts.)
std::string WithoutFolder(std::string text, const std::string& folder) {
  for (size_t at; (at = text.find(folder)) != std::string::npos;) text.replace(at, folder.size(), "DIR");
  return text;
}
#endif

// The promise after any run: ended by its own exit, never by a signal; the
// complete new database with status 0, or the older one untouched with
// status 1; none of its temporary files left.
void ExpectOldOrNew(const Outcome& run, const std::string& database_path,
                    const std::string& new_database, const std::vector<std::string>& folders,
                    const std::string& where) {
  EXPECT_FALSE(run.timed_out) << where;
  EXPECT_EQ(run.signal, 0) << where << ": " << run.err;
  if (run.exit_status == 0) {
    EXPECT_EQ(ReadFile(database_path), new_database) << where;
  } else {
    EXPECT_EQ(run.exit_status, 1) << where << ": " << run.err;
    EXPECT_EQ(ReadFile(database_path), kOlderDatabase) << where << ": " << run.err;
  }
  for (const std::string& folder : folders) {
    EXPECT_EQ(faults::Leftovers(folder), std::vector<std::string>{}) << where << " in " << folder;
  }
}

TEST(BuilderFaultTest, FileSizeLimitIsAWriteErrorNeverASignal) {
  struct Case {
    Builder builder;
    int large_rows;
    uint64_t limit;
  };
  // Standard error goes to a file under the same limit: 4096 bytes leave
  // room for a row's progress dot and the messages. From limits that let
  // part of the last registry file through to one the run never reaches.
  const Case cases[] = {
      {kSwitchbake, 3000, 4096},  {kSwitchbake, 3000, 16384},  {kSwitchbake, 3000, 200000},
      {kSwitchbake, 3000, 1 << 30}, {kSpeechbake, 0, 1024},   {kSpeechbake, 0, 1 << 30},
      {kTalentbake, 0, 512},
  };
  for (const Case& c : cases) {
    const std::string where = std::string(c.builder.program) + " limit " + std::to_string(c.limit);
    const std::string expected = SoloDatabase(c.builder, c.large_rows);
    TempDir dir;
    TempDir out;
    PutTables(c.builder, dir.path(), c.large_rows);
    WriteFile(out.File(c.builder.database), kOlderDatabase);
    RunLimits limits;
    limits.file_size = c.limit;
    Outcome run = faults::RunBuilder(c.builder.program, out.path(), dir.path(), limits);
    ExpectOldOrNew(run, out.File(c.builder.database), expected, {dir.path(), out.path()}, where);
    if (c.limit == 1 << 30) {
      EXPECT_EQ(run.exit_status, 0) << where << ": " << run.err;
    }
    if (run.exit_status != 0) {
      EXPECT_NE(run.err.find("File too large"), std::string::npos) << where << ": " << run.err;
    }
  }
}

TEST(BuilderFaultTest, FullDiskAtEachStepKeepsTheOlderDatabase) {
  struct Case {
    Builder builder;
    bool current_folder_full;  // else the output folder
    uint64_t free_bytes;
  };
  const Case cases[] = {
      // The last registry file does not fit, or fits in part.
      {kSwitchbake, true, 0},      {kSwitchbake, true, 64 << 10}, {kSwitchbake, true, 768 << 10},
      {kSwitchbake, false, 0},     {kSwitchbake, false, 4096},
      {kSpeechbake, true, 0},      {kSpeechbake, false, 0},
  };
  for (const Case& c : cases) {
    const std::string where = std::string(c.builder.program) +
                              (c.current_folder_full ? " current" : " output") + " folder, " +
                              std::to_string(c.free_bytes) + " bytes free";
    const int rows = c.builder.program == std::string("switchbake") ? 3000 : 0;
    const std::string expected = SoloDatabase(c.builder, rows);
    TempDir dir;
    TempDir out;
    faults::SmallDisk disk(c.current_folder_full ? dir.path() : out.path(), 4 << 20);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason();
    PutTables(c.builder, dir.path(), rows);
    WriteFile(out.File(c.builder.database), kOlderDatabase);
    disk.FillLeaving(c.free_bytes);
    Outcome run = faults::RunBuilder(c.builder.program, out.path(), dir.path());
    ExpectOldOrNew(run, out.File(c.builder.database), expected, {dir.path(), out.path()}, where);
    if (!c.current_folder_full) {
      EXPECT_EQ(run.exit_status, 1) << where;
    }
    if (c.current_folder_full && rows > 0 && c.free_bytes == 0) {
      EXPECT_EQ(run.exit_status, 1) << where;
    }
  }
}

TEST(BuilderFaultTest, ReadOnlyFolderKeepsTheOlderDatabase) {
  for (const Builder& builder : {kSwitchbake, kSpeechbake}) {
    for (bool current_read_only : {true, false}) {
      const std::string where = std::string(builder.program) +
                                (current_read_only ? " current" : " output") + " folder read-only";
      const std::string expected = SoloDatabase(builder);
      TempDir dir;
      TempDir out;
      faults::SmallDisk disk(current_read_only ? dir.path() : out.path(), 1 << 20);
      if (!disk.mounted()) GTEST_SKIP() << disk.reason();
      PutTables(builder, dir.path());
      WriteFile(out.File(builder.database), kOlderDatabase);
      ASSERT_TRUE(disk.MakeReadOnly()) << where;
      Outcome run = faults::RunBuilder(builder.program, out.path(), dir.path());
      ExpectOldOrNew(run, out.File(builder.database), expected, {dir.path(), out.path()}, where);
      // The last registry file cannot be written: the table is reported.
      if (builder.program == std::string("switchbake") || !current_read_only) {
        EXPECT_EQ(run.exit_status, 1) << where << ": " << run.err;
      }
    }
  }
}

TEST(BuilderFaultTest, KilledRunLeavesNoPartialDatabaseAndTheNextRunCompletes) {
  constexpr int kRows = 20000;
  const std::string expected = SoloDatabase(kSwitchbake, kRows);
  struct Case {
    int after_ms;
    const char* when_file;
  };
  const Case cases[] = {{0, ""},   {10, ""},  {40, ""},  {120, ""}, {300, ""},
                        {-1, "tempreg.reg.tmp"}, {-1, "levers.ldb.tmp"}};
  for (const Case& c : cases) {
    const std::string where = "killed after " + std::to_string(c.after_ms) + " ms / at " + c.when_file;
    TempDir dir;
    PutTables(kSwitchbake, dir.path(), kRows);
    WriteFile(dir.File(kSwitchbake.database), kOlderDatabase);
    RunLimits limits;
    limits.kill_after_ms = c.after_ms;
    limits.kill_when_file = c.when_file;
    Outcome killed = faults::RunBuilder(kSwitchbake.program, ".", dir.path(), limits);
    const std::string left = ReadFile(dir.File(kSwitchbake.database));
    EXPECT_TRUE(left == kOlderDatabase || left == expected) << where << ": a partial database";
    // Only the killed run's own private files may stay.
    for (const std::string& name : testsupport::ListDir(dir.path())) {
      const bool known = name == "LeverPrototypes.txt" || name == kSwitchbake.database ||
                         name == "tempreg.reg" || name.starts_with("tempreg.reg.tmp") ||
                         name.starts_with("levers.ldb.tmp");
      EXPECT_TRUE(known) << where << ": " << name;
    }
    Outcome next = faults::RunBuilder(kSwitchbake.program, ".", dir.path());
    EXPECT_EQ(next.exit_status, 0) << where << ": " << next.err;
    EXPECT_EQ(ReadFile(dir.File(kSwitchbake.database)), expected) << where;
  }
}

// A table whose cells take more memory than the run may have: the run says
// what it was reading and ends with status 1, never with a signal, and the
// older database stays as it was. A row of 50 MB of tabs ending in a written
// cell has 50 million cells.
TEST(BuilderFaultTest, OutOfMemoryIsToldAndKeepsTheOlderDatabase) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer reserves more address space than any limit the test could set";
#else
  // Five million rows of two cells each, more than the limit holds.
  std::string rows = "Name\tDescription\n";
  for (int i = 0; i < 5'000'000; ++i) rows += "S" + std::to_string(i) + "\tx\n";
  struct Case {
    Builder builder;
    const char* table;
  };
  const Case cases[] = {{kTalentbake, "Skills.txt"}, {kCreaturebake, "NPCs.txt"}};
  for (const Case& c : cases) {
    TempDir dir;
    TempDir out;
    WriteFile(dir.File(c.table), rows);
    WriteFile(out.File(c.builder.database), kOlderDatabase);
    RunLimits limits;
    limits.address_space = uint64_t{256} << 20;
    Outcome run = faults::RunBuilder(c.builder.program, out.path(), dir.path(), limits);
    EXPECT_EQ(run.signal, 0) << c.table << ": " << run.err;
    EXPECT_EQ(run.exit_status, 1) << c.table << ": " << run.err;
    EXPECT_NE(run.err.find(std::string(c.table) +
                           ": error: out of memory while reading the table; no database was written\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(ReadFile(out.File(c.builder.database)), kOlderDatabase) << c.table;
    EXPECT_EQ(faults::Leftovers(out.path()), std::vector<std::string>{}) << c.table;
  }
#endif
}

// The empty cells that end a row cost nothing: a row of 50 MB of tabs is
// built in a fraction of a memory limit it once needed several times over.
TEST(BuilderFaultTest, ARowOfTabsTakesMemoryOnlyForItsWrittenCells) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer reserves more address space than any limit the test could set";
#else
  const std::string tabs(50'000'000, '\t');
  const Builder builders[] = {kTalentbake, kCreaturebake};
  const char* const tables[] = {"Skills.txt", "NPCs.txt"};
  for (size_t i = 0; i < 2; ++i) {
    TempDir dir;
    WriteFile(dir.File(tables[i]), "Name\tDescription\nSword" + tabs + "\n");
    RunLimits limits;
    limits.address_space = uint64_t{256} << 20;
    Outcome run = faults::RunBuilder(builders[i].program, ".", dir.path(), limits);
    EXPECT_EQ(run.signal, 0) << tables[i] << ": " << run.err;
    EXPECT_EQ(run.exit_status, 0) << tables[i] << ": " << run.err;
    EXPECT_TRUE(testsupport::FileExists(dir.File(builders[i].database))) << tables[i];
  }
#endif
}

// So do the cells past the header's last column, written or not: they are
// only counted, for the warning that names them by their letters.
TEST(BuilderFaultTest, ARowOfTabsTakesMemoryOnlyForItsCellsUnderTheHeader) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer reserves more address space than any limit the test could set";
#else
  struct Case {
    Builder builder;
    const char* table;
  };
  const Case cases[] = {{kTalentbake, "Skills.txt"}, {kCreaturebake, "NPCs.txt"}};
  auto row_of = [](size_t tabs) { return "Name\tDescription\nSword" + std::string(tabs, '\t') + "x\n"; };
  auto width_warning = [](const char* table, const char* cells, const char* last) {
    return std::string(table) + ":2: warning: the row has " + cells +
           " cells and the header 2 columns; its cells in columns C to " + last + " are read by no column\n";
  };
  for (const Case& c : cases) {
    TempDir small;
    WriteFile(small.File(c.table), row_of(5'000));
    Outcome expected = faults::RunBuilder(c.builder.program, ".", small.path());
    ASSERT_EQ(expected.exit_status, 0) << c.table << ": " << expected.err;
    std::string wide_err = WithoutFolder(expected.err, small.path());
    const std::string small_warning = width_warning(c.table, "5001", "GJI");
    const size_t at = wide_err.find(small_warning);
    ASSERT_NE(at, std::string::npos) << expected.err;
    wide_err.replace(at, small_warning.size(), width_warning(c.table, "50000001", "DEJTLY"));

    TempDir wide;
    WriteFile(wide.File(c.table), row_of(50'000'000));
    RunLimits limits;
    limits.address_space = uint64_t{256} << 20;
    Outcome run = faults::RunBuilder(c.builder.program, ".", wide.path(), limits);
    EXPECT_EQ(run.signal, 0) << c.table << ": " << run.err;
    EXPECT_EQ(run.exit_status, expected.exit_status) << c.table << ": " << run.err;
    EXPECT_EQ(WithoutFolder(run.err, wide.path()), wide_err) << c.table;
    for (const char* file : {c.builder.database, "tempreg.reg"}) {
      EXPECT_EQ(ReadFile(wide.File(file)), ReadFile(small.File(file))) << c.table << ": " << file;
    }
  }
#endif
}

// So do the empty columns that end a header: a header line of 50 MB of tabs
// builds within the same limit, into the database of the header without them.
TEST(BuilderFaultTest, AHeaderOfTabsTakesMemoryOnlyForItsNamedColumns) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer reserves more address space than any limit the test could set";
#else
  const std::string tabs(50'000'000, '\t');
  struct Case {
    Builder builder;
    const char* table;
    std::string header;  // the rows follow it
    std::string tabs_after;  // the same header with tabs ending a line
  };
  const Case cases[] = {
      {kTalentbake, "Skills.txt", "Name\tDescription\n", "Name\tDescription" + tabs + "\n"},
      {kCreaturebake, "NPCs.txt", "Name\tDescription\n", "Name\tDescription" + tabs + "\n"},
      // A two-row header: its second line is as wide as the sheet.
      {kCreaturebake, "MonstersPrototypes.txt", "Name\tDescription\n\t\n",
       "Name\tDescription\n\t" + tabs + "\n"},
  };
  const std::string rows = "Sword\ta blade\t\t12\n";
  for (const Case& c : cases) {
    TempDir small;
    WriteFile(small.File(c.table), c.header + rows);
    Outcome expected = faults::RunBuilder(c.builder.program, ".", small.path());
    ASSERT_EQ(expected.exit_status, 0) << c.table << ": " << expected.err;

    TempDir wide;
    WriteFile(wide.File(c.table), c.tabs_after + rows);
    RunLimits limits;
    limits.address_space = uint64_t{256} << 20;
    Outcome run = faults::RunBuilder(c.builder.program, ".", wide.path(), limits);
    EXPECT_EQ(run.signal, 0) << c.table << ": " << run.err;
    EXPECT_EQ(run.exit_status, expected.exit_status) << c.table << ": " << run.err;
    EXPECT_EQ(WithoutFolder(run.err, wide.path()), WithoutFolder(expected.err, small.path())) << c.table;
    EXPECT_EQ(ReadFile(wide.File(c.builder.database)), ReadFile(small.File(c.builder.database))) << c.table;
  }
#endif
}

TEST(BuilderFaultTest, FifoAtATableNameIsRefusedAtOnce) {
  struct Case {
    Builder builder;
    const char* table;
  };
  const Case cases[] = {{kSwitchbake, "LeverPrototypes.txt"},
                        {kTalentbake, "Perks.txt"},
                        {kSpeechbake, "HeroAcks.txt"}};
  for (const Case& c : cases) {
    const std::string where = std::string(c.builder.program) + " " + c.table;
    TempDir dir;
    PutTables(c.builder, dir.path());
    fs::remove(dir.File(c.table));
    ASSERT_EQ(::mkfifo(dir.File(c.table).c_str(), 0600), 0);
    WriteFile(dir.File(c.builder.database), kOlderDatabase);
    RunLimits limits;
    limits.timeout_ms = 10000;
    Outcome run = faults::RunBuilder(c.builder.program, ".", dir.path(), limits);
    EXPECT_FALSE(run.timed_out) << where << ": the run waited on the FIFO";
    EXPECT_EQ(run.signal, 0) << where;
    EXPECT_EQ(ReadFile(dir.File(c.builder.database)), kOlderDatabase) << where << ": " << run.err;
    EXPECT_EQ(faults::Leftovers(dir.path()), std::vector<std::string>{}) << where;
  }
}

#else
// These faults are brought about by POSIX means alone; each test says which.
TEST(BuilderFaultTest, FileSizeLimitIsAWriteErrorNeverASignal) {
  GTEST_SKIP() << "POSIX only: the limit is a POSIX file size limit (setrlimit); Windows has none";
}

TEST(BuilderFaultTest, FullDiskAtEachStepKeepsTheOlderDatabase) {
  GTEST_SKIP() << "POSIX only: the full disk is a small tmpfs mounted for the test; Wine cannot mount one";
}

TEST(BuilderFaultTest, ReadOnlyFolderKeepsTheOlderDatabase) {
  GTEST_SKIP() << "POSIX only: the folder is made read-only by remounting a tmpfs; a Windows folder's read-only attribute does not stop writing into it";
}

TEST(BuilderFaultTest, KilledRunLeavesNoPartialDatabaseAndTheNextRunCompletes) {
  GTEST_SKIP() << "POSIX only: runs are killed with SIGKILL by a fork-and-wait runner of POSIX's own";
}

TEST(BuilderFaultTest, OutOfMemoryIsToldAndKeepsTheOlderDatabase) {
  GTEST_SKIP() << "the address space limit is POSIX's (setrlimit)";
}

TEST(BuilderFaultTest, ARowOfTabsTakesMemoryOnlyForItsWrittenCells) {
  GTEST_SKIP() << "the address space limit is POSIX's (setrlimit)";
}

TEST(BuilderFaultTest, ARowOfTabsTakesMemoryOnlyForItsCellsUnderTheHeader) {
  GTEST_SKIP() << "the address space limit is POSIX's (setrlimit)";
}

TEST(BuilderFaultTest, AHeaderOfTabsTakesMemoryOnlyForItsNamedColumns) {
  GTEST_SKIP() << "the address space limit is POSIX's (setrlimit)";
}

TEST(BuilderFaultTest, FifoAtATableNameIsRefusedAtOnce) {
  GTEST_SKIP() << "POSIX only: a FIFO is a POSIX file system entry; Windows folders hold none";
}
#endif

TEST(BuilderFaultTest, LinksAtTheFixedTemporaryNamesAreNeverWrittenThrough) {
  for (const Builder& builder : {kSwitchbake, kTalentbake, kSpeechbake, kJournalbake}) {
    const std::string where = builder.program;
    TempDir dir;
    TempDir elsewhere;
    const std::string victim = elsewhere.File("victim");
    WriteFile(victim, "the victim's own bytes");
    PutTables(builder, dir.path());
    for (const char* name : {"tempreg.reg", "tempreg.ini"}) {
#ifdef _WIN32
      // Wine cannot plant a Windows link; a hard link to the victim is
      // written through just as a link would be, and must be replaced instead.
      fs::create_hard_link(victim, dir.File(name));
#else
      fs::create_symlink(victim, dir.File(name));
#endif
    }
    Outcome run = faults::RunUndisturbed(builder.program, ".", dir.path());
    EXPECT_EQ(run.exit_status, 0) << where << ": " << run.err;
    EXPECT_EQ(ReadFile(victim), "the victim's own bytes") << where;
    EXPECT_EQ(ReadFile(dir.File(builder.database)), SoloDatabase(builder)) << where;
    // The registry file was put in place of the link, not through it.
    EXPECT_FALSE(fs::is_symlink(dir.File("tempreg.reg"))) << where;
    EXPECT_TRUE(fs::is_regular_file(dir.File("tempreg.reg"))) << where;
  }
}

TEST(BuilderFaultTest, FourBuildersAtOnceInOneFolderEachWriteTheirOwnDatabase) {
  const std::vector<Builder> builders = {kTalentbake, kSwitchbake, kTrailbake, kSpeechbake};
  std::vector<std::string> solo;
  for (const Builder& builder : builders) solo.push_back(SoloDatabase(builder));
  TempDir dir;
  for (const Builder& builder : builders) PutTables(builder, dir.path());
  for (int round = 0; round < 8; ++round) {
    std::vector<std::future<Outcome>> runs;
    for (const Builder& builder : builders) {
      runs.push_back(std::async(std::launch::async, faults::RunUndisturbed,
                                std::string(builder.program), std::string("."), dir.path()));
    }
    for (size_t i = 0; i < builders.size(); ++i) {
      const std::string where = "round " + std::to_string(round) + " " + builders[i].program;
      Outcome run = runs[i].get();
      EXPECT_EQ(run.signal, 0) << where;
      EXPECT_EQ(run.exit_status, 0) << where << ": " << run.err;
      EXPECT_EQ(ReadFile(dir.File(builders[i].database)), solo[i]) << where;
    }
    EXPECT_EQ(faults::Leftovers(dir.path()), std::vector<std::string>{}) << "round " << round;
  }
}

}  // namespace
