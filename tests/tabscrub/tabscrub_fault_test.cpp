// Fault tests: tabscrub killed at each of its steps and run again, on a full
// disk, on read-only tables, on links, beside stale temporary files of killed
// runs, and several runs at once in one folder. Each checks what is left on
// disk afterwards: the old table intact or the whole new one, the backup as
// promised, and nothing else.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <future>
#include <string>
#include <vector>

#include "platform/system_file.h"
#include "tests/support/scrub_test_support.h"
#include "tests/support/test_support.h"

namespace {

using scrubtest::ExpectFailure;
using scrubtest::Names;
using scrubtest::Scrub;
using scrubtest::Table;
using scrubtest::WithoutQuotes;
using testsupport::ListDir;
using testsupport::ReadFile;
using testsupport::RunResult;
using testsupport::TempDir;
using testsupport::WriteFile;

#ifndef _WIN32
using scrubtest::kKilledAtPoint;
using scrubtest::kRunnerSetupFailed;
using scrubtest::ScrubKilledAt;
using scrubtest::Stat;

constexpr char kTempPrefix[] = ".tabscrub-";

// The entries of `dir` that are temporary files of tabscrub runs.
Names TempFiles(const std::string& dir) {
  Names found;
  for (const std::string& name : ListDir(dir)) {
    if (name.starts_with(kTempPrefix)) found.push_back(name);
  }
  return found;
}

// What a file holds in the kill tests.
enum class Content { kNone, kOld, kNew };

void ExpectContent(const std::string& path, Content content, const std::string& old_table,
                   const std::string& new_table, const std::string& where) {
  switch (content) {
    case Content::kNone:
      EXPECT_FALSE(testsupport::FileExists(path)) << where;
      break;
    case Content::kOld:
      EXPECT_EQ(ReadFile(path), old_table) << where;
      break;
    case Content::kNew:
      EXPECT_EQ(ReadFile(path), new_table) << where;
      break;
  }
}

TEST(TabscrubFaultTest, RunKilledAtAnyStepLosesNothingAndTheNextRunCompletes) {
  const std::string old_table = Table(20000);
  const std::string new_table = WithoutQuotes(old_table);
  // One write for each 100-byte block read.
  const long half_of_the_writes = static_cast<long>(old_table.size() / 100 / 2);
  struct Case {
    const char* call;  // tabscrub is killed on entering this system call ...
    long count;        // ... for the count-th time
    std::vector<std::string> args;
    int kills;  // runs killed so at the same point one after the other
    // Left by the killed runs:
    Content table;
    Content backup;
    size_t temp_files;
    // Left by the next complete run (the table is then always the new one):
    Content backup_after_rerun;
  };
  const Case cases[] = {
      // Before the backup name is given: only the old backup is gone.
      {"link", 1, {"t.txt"}, 1, Content::kOld, Content::kNone, 0, Content::kOld},
      // While the new table is written: each killed run leaves its temporary
      // file, which the next run removes.
      {"write", 1, {"t.txt"}, 1, Content::kOld, Content::kOld, 1, Content::kOld},
      {"write", half_of_the_writes, {"t.txt"}, 3, Content::kOld, Content::kOld, 1, Content::kOld},
      // Written completely, but not yet on the disk or not yet in place.
      {"fsync", 1, {"t.txt"}, 1, Content::kOld, Content::kOld, 1, Content::kOld},
      {"rename", 1, {"t.txt", "-nobak"}, 1, Content::kOld, Content::kOld, 1, Content::kOld},
      // In place, the backup not yet deleted as asked (the first unlink is the
      // removal of an older backup): the next run backs up the new table.
      {"unlink", 2, {"t.txt", "-nobak"}, 1, Content::kNew, Content::kOld, 0, Content::kNew},
  };
  for (const Case& c : cases) {
    const std::string where = std::string(c.call) + " " + std::to_string(c.count);
    TempDir dir;
    WriteFile(dir.File("t.txt"), old_table);
    WriteFile(dir.File("t.txt.bak"), "older backup");
    for (int kill = 0; kill < c.kills; ++kill) {
      RunResult killed = ScrubKilledAt(dir.path(), c.call, c.count, c.args);
      if (killed.exit_status == kRunnerSetupFailed) {
        GTEST_SKIP() << "runs cannot be stopped at a system call here: " << killed.err;
      }
      ASSERT_EQ(killed.exit_status, kKilledAtPoint) << where << ": " << killed.err;
    }
    ExpectContent(dir.File("t.txt"), c.table, old_table, new_table, where);
    ExpectContent(dir.File("t.txt.bak"), c.backup, old_table, new_table, where);
    EXPECT_EQ(TempFiles(dir.path()).size(), c.temp_files) << where;
    EXPECT_EQ(ListDir(dir.path()).size(),
              1 + (c.backup != Content::kNone ? 1 : 0) + c.temp_files)
        << where;

    RunResult rerun = Scrub(dir.path(), {"t.txt"});
    EXPECT_EQ(rerun.exit_status, 0) << where << ": " << rerun.err;
    EXPECT_EQ(ReadFile(dir.File("t.txt")), new_table) << where;
    ExpectContent(dir.File("t.txt.bak"), c.backup_after_rerun, old_table, new_table, where);
    EXPECT_EQ(ListDir(dir.path()), (Names{"t.txt", "t.txt.bak"})) << where;
  }
}

// A small file system of its own (tmpfs), unmounted when the object goes.
class SmallDisk {
 public:
  explicit SmallDisk(const std::string& options) : path_(dir_.File("disk")) {
    if (::mkdir(path_.c_str(), 0755) != 0) {
      error_ = errno;
    } else if (::mount("tabscrubtest", path_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      error_ = errno;
    }
  }
  ~SmallDisk() {
    if (error_ == 0) ::umount2(path_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  // Empty when mounted, else why not.
  std::string Failure() const {
    return error_ == 0 ? std::string() : "cannot mount a small tmpfs: " + std::string(std::strerror(error_));
  }
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  TempDir dir_;
  std::string path_;
  int error_ = 0;
};

TEST(TabscrubFaultTest, FullDiskAtEachStepLeavesTheTableWhole) {
  struct Case {
    const char* options;
    const char* message;
    bool backup_made;
  };
  // This file system counts every name of a file, the folder's own included,
  // against its number of files.
  const Case cases[] = {
      // No second name for the table: no backup.
      {"size=1m,nr_inodes=2",
       "Could not move file \"t.txt\" to \"t.txt.bak\"\nMoveFile failed: GetLastError returned 28\n",
       false},
      // No file can be added beside the table and its backup.
      {"size=1m,nr_inodes=3",
       "Could not open output file: \"t.txt\"\nCreateFile failed: GetLastError returned 28\n", true},
      // Room for the table, not for the new one beside it.
      {"size=256k",
       "Could not write output file: \"t.txt\"\nWriteFile failed: GetLastError returned 28\n", true},
  };
  const std::string old_table = Table(160 * 1024);
  for (const Case& c : cases) {
    SmallDisk disk(c.options);
    if (!disk.Failure().empty()) GTEST_SKIP() << disk.Failure();
    WriteFile(disk.File("t.txt"), old_table);
    RunResult run = Scrub(disk.path(), {"t.txt", "-nobak"});
    ExpectFailure(run, c.message);
    const Names left = c.backup_made ? Names{"t.txt", "t.txt.bak"} : Names{"t.txt"};
    EXPECT_EQ(ListDir(disk.path()), left) << c.options;
    EXPECT_EQ(ReadFile(disk.File("t.txt")), old_table) << c.options;
    if (c.backup_made) {
      EXPECT_EQ(ReadFile(disk.File("t.txt.bak")), old_table) << c.options;
    }
  }
}

TEST(TabscrubFaultTest, StaleFileOfAKilledRunGivesBackItsSpace) {
  SmallDisk disk("size=256k");
  if (!disk.Failure().empty()) GTEST_SKIP() << disk.Failure();
  // With the partial file of a killed run still there, the new table would not fit.
  const std::string old_table = Table(100 * 1024);
  WriteFile(disk.File("t.txt"), old_table);
  WriteFile(disk.File(".tabscrub-12345-0.tmp"), std::string(100 * 1024, 'x'));
  RunResult run = Scrub(disk.path(), {"t.txt"});
  EXPECT_EQ(run.exit_status, 0) << run.err;
  EXPECT_EQ(ReadFile(disk.File("t.txt")), WithoutQuotes(old_table));
  EXPECT_EQ(ReadFile(disk.File("t.txt.bak")), old_table);
  EXPECT_EQ(ListDir(disk.path()), (Names{"t.txt", "t.txt.bak"}));
}

TEST(TabscrubFaultTest, TableKeepsItsPermissionBits) {
  for (mode_t mode : {0444, 0400, 0640, 0666, 0755, 0600}) {
    TempDir dir;
    const std::string old_table = Table(250);
    WriteFile(dir.File("t.txt"), old_table);
    ASSERT_EQ(::chmod(dir.File("t.txt").c_str(), mode), 0);
    RunResult run = Scrub(dir.path(), {"t.txt"});
    EXPECT_EQ(run.exit_status, 0) << std::oct << mode << ": " << run.err;
    EXPECT_EQ(Stat(dir.File("t.txt")).st_mode & 07777, mode) << std::oct << mode;
    EXPECT_EQ(Stat(dir.File("t.txt.bak")).st_mode & 07777, mode) << std::oct << mode;
    EXPECT_EQ(ReadFile(dir.File("t.txt")), WithoutQuotes(old_table)) << std::oct << mode;
    EXPECT_EQ(ReadFile(dir.File("t.txt.bak")), old_table) << std::oct << mode;
  }
}

TEST(TabscrubFaultTest, TableThatIsALinkIsRefusedUntouched) {
  struct Case {
    const char* target;  // what the link "t.txt" names
    Names entries;       // the folder's entries, before and after
  };
  const Case cases[] = {
      {"real.txt", {"real.txt", "sub", "t.txt"}},
      {"sub/inner.txt", {"real.txt", "sub", "t.txt"}},
      {"sub", {"real.txt", "sub", "t.txt"}},
      {"missing.txt", {"real.txt", "sub", "t.txt"}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteFile(dir.File("real.txt"), "\"real\"");
    ASSERT_EQ(::mkdir(dir.File("sub").c_str(), 0755), 0);
    WriteFile(dir.File("sub/inner.txt"), "\"inner\"");
    ASSERT_EQ(::symlink(c.target, dir.File("t.txt").c_str()), 0);
    RunResult run = Scrub(dir.path(), {"t.txt"});
    ExpectFailure(run, "Input file \"t.txt\" is a symbolic link: run tabscrub on the file it points to.\n");
    EXPECT_EQ(ListDir(dir.path()), c.entries) << c.target;
    EXPECT_EQ(ListDir(dir.File("sub")), Names{"inner.txt"}) << c.target;
    EXPECT_TRUE(S_ISLNK(Stat(dir.File("t.txt")).st_mode)) << c.target;
    EXPECT_EQ(ReadFile(dir.File("real.txt")), "\"real\"") << c.target;
    EXPECT_EQ(ReadFile(dir.File("sub/inner.txt")), "\"inner\"") << c.target;
  }
}

TEST(TabscrubFaultTest, LinkAtTheBackupNameIsReplacedNotWrittenThrough) {
  TempDir dir;
  WriteFile(dir.File("t.txt"), "\"a\"");
  WriteFile(dir.File("precious"), "keep");
  ASSERT_EQ(::symlink("precious", dir.File("t.txt.bak").c_str()), 0);
  RunResult run = Scrub(dir.path(), {"t.txt"});
  EXPECT_EQ(run.exit_status, 0) << run.err;
  EXPECT_EQ(ReadFile(dir.File("precious")), "keep");
  EXPECT_FALSE(S_ISLNK(Stat(dir.File("t.txt.bak")).st_mode));
  EXPECT_EQ(ReadFile(dir.File("t.txt.bak")), "\"a\"");
  EXPECT_EQ(ReadFile(dir.File("t.txt")), "a");
}

TEST(TabscrubFaultTest, TableInAFolderReachedThroughALinkIsScrubbed) {
  TempDir dir;
  ASSERT_EQ(::mkdir(dir.File("real").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("real", dir.File("via").c_str()), 0);
  WriteFile(dir.File("real/t.txt"), "\"a\"");
  RunResult run = Scrub(dir.path(), {"via/t.txt"});
  EXPECT_EQ(run.exit_status, 0) << run.err;
  EXPECT_EQ(ReadFile(dir.File("real/t.txt")), "a");
  EXPECT_EQ(ListDir(dir.File("real")), (Names{"t.txt", "t.txt.bak"}));
}

#else
// These faults are brought about by POSIX means alone; each test says which.
TEST(TabscrubFaultTest, RunKilledAtAnyStepLosesNothingAndTheNextRunCompletes) {
  GTEST_SKIP() << "POSIX only: tabscrub is stopped at its system calls by a POSIX runner (ptrace); Windows has no such runner here";
}

TEST(TabscrubFaultTest, FullDiskAtEachStepLeavesTheTableWhole) {
  GTEST_SKIP() << "POSIX only: the full disk is a small tmpfs mounted for the test; Wine cannot mount one";
}

TEST(TabscrubFaultTest, StaleFileOfAKilledRunGivesBackItsSpace) {
  GTEST_SKIP() << "POSIX only: the full disk is a small tmpfs mounted for the test; Wine cannot mount one";
}

TEST(TabscrubFaultTest, TableKeepsItsPermissionBits) {
  GTEST_SKIP() << "POSIX only: POSIX permission bits; Windows keeps the read-only attribute instead, and a read-only table cannot be replaced there";
}

TEST(TabscrubFaultTest, TableThatIsALinkIsRefusedUntouched) {
  GTEST_SKIP() << "POSIX only: the links are planted with symlink(); Wine cannot plant a Windows link";
}

TEST(TabscrubFaultTest, LinkAtTheBackupNameIsReplacedNotWrittenThrough) {
  GTEST_SKIP() << "POSIX only: the links are planted with symlink(); Wine cannot plant a Windows link";
}

TEST(TabscrubFaultTest, TableInAFolderReachedThroughALinkIsScrubbed) {
  GTEST_SKIP() << "POSIX only: the links are planted with symlink(); Wine cannot plant a Windows link";
}
#endif

TEST(TabscrubFaultTest, OnlyTheUnlockedFilesOfKilledRunsAreRemoved) {
  TempDir dir;
  WriteFile(dir.File("t.txt"), "\"a\"\t1\n");
  WriteFile(dir.File("precious"), "keep");
  // Stale: the form of a temporary file, and no live run holds it.
  WriteFile(dir.File(".tabscrub-1-0.tmp"), "partial");
  WriteFile(dir.File(".tabscrub-123456-78.tmp"), "");
  // Kept: a file a live run holds (this test, through its lock) ...
  WriteFile(dir.File(".tabscrub-2-0.tmp"), "in use");
  platform::SystemFile held;
  ASSERT_EQ(held.OpenForReading(dir.File(".tabscrub-2-0.tmp")), 0);
  ASSERT_EQ(held.TryLock(), 0);
  // ... a link and a folder of that form, and names of other forms.
#ifdef _WIN32
  // A link at that name stands in for one on Windows, where Wine cannot plant
  // a link: a plain file that the run also leaves alone, as the live one.
  WriteFile(dir.File(".tabscrub-3-0.tmp"), "in use");
  platform::SystemFile held_too;
  ASSERT_EQ(held_too.OpenForReading(dir.File(".tabscrub-3-0.tmp")), 0);
  ASSERT_EQ(held_too.TryLock(), 0);
#else
  ASSERT_EQ(::symlink("precious", dir.File(".tabscrub-3-0.tmp").c_str()), 0);
#endif
  ASSERT_TRUE(testsupport::MakeDirectory(dir.File(".tabscrub-4-0.tmp")));
  const Names others = {".tabscrub-5.tmp", ".tabscrub-6-0.tmp.bak", ".tabscrub--0.tmp",
                        "tabscrub-7-0.tmp", ".tabscrub-8-x.tmp"};
  for (const std::string& name : others) WriteFile(dir.File(name), "other");

  RunResult run = Scrub(dir.path(), {"t.txt"});
  held.Close();
  EXPECT_EQ(run.exit_status, 0) << run.err;
  Names expected = {".tabscrub-2-0.tmp", ".tabscrub-3-0.tmp", ".tabscrub-4-0.tmp", "precious",
                    "t.txt", "t.txt.bak"};
  expected.insert(expected.end(), others.begin(), others.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ListDir(dir.path()), expected);
  EXPECT_EQ(ReadFile(dir.File(".tabscrub-2-0.tmp")), "in use");
  EXPECT_EQ(ReadFile(dir.File("precious")), "keep");
  EXPECT_EQ(ReadFile(dir.File("t.txt")), "a\t1\n");
}

TEST(TabscrubFaultTest, RunsAtOnceInOneFolderEachScrubTheirTable) {
  constexpr int kTables = 4;
  constexpr int kRounds = 3;
  TempDir dir;
  std::vector<std::string> old_tables;
  for (int i = 0; i < kTables; ++i) {
    old_tables.push_back(Table(256 * 1024 + static_cast<size_t>(i)));
    WriteFile(dir.File("t" + std::to_string(i) + ".txt"), old_tables.back());
  }
  for (int round = 0; round < kRounds; ++round) {
    std::vector<std::future<RunResult>> runs;
    for (int i = 0; i < kTables; ++i) {
      runs.push_back(std::async(std::launch::async, Scrub, dir.path(),
                                Names{"t" + std::to_string(i) + ".txt"}));
    }
    Names expected;
    for (int i = 0; i < kTables; ++i) {
      const std::string name = "t" + std::to_string(i) + ".txt";
      const std::string where = name + ", round " + std::to_string(round);
      const RunResult run = runs[i].get();
      EXPECT_EQ(run.exit_status, 0) << where << ": " << run.err;
      const std::string new_table = WithoutQuotes(old_tables[i]);
      EXPECT_EQ(ReadFile(dir.File(name)), new_table) << where;
      // From the second round on, each run backs up the previous one's output.
      EXPECT_EQ(ReadFile(dir.File(name + ".bak")), round == 0 ? old_tables[i] : new_table) << where;
      expected.push_back(name);
      expected.push_back(name + ".bak");
    }
    EXPECT_EQ(ListDir(dir.path()), expected) << "round " << round;
  }
}

}  // namespace
