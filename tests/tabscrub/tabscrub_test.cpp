// End-to-end tests: tabscrub is run on files in a temporary directory and the
// bytes, names and times left on disk are checked, for successful runs and for
// every failure that can be brought about from outside the program.
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#endif

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/scrub_test_support.h"
#include "tests/support/test_support.h"

namespace {

using testsupport::ListDir;
using testsupport::ReadFile;
using testsupport::RunResult;
using testsupport::TempDir;
using testsupport::WriteFile;
using scrubtest::ExpectFailure;
using scrubtest::Names;
using scrubtest::Scrub;
using scrubtest::Table;
using scrubtest::WithoutQuotes;
#ifndef _WIN32
using scrubtest::IsRoot;
using scrubtest::kNobody;
using scrubtest::kRunnerSetupFailed;
using scrubtest::ScrubLimited;
using scrubtest::Stat;
#endif

// The system's error codes the messages carry: errno values on POSIX,
// GetLastError values on Windows.
struct ErrorCodes {
  int file_not_found;
  int path_not_found;  // a folder of the path does not exist
  int is_directory;    // a directory where a file was expected
};
#ifdef _WIN32
// ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED.
constexpr ErrorCodes kCodes{2, 3, 5};
#else
// ENOENT, ENOENT, EISDIR.
constexpr ErrorCodes kCodes{2, 2, 21};
#endif

std::string Missing(const std::string& path, int code) {
  return "Could not open input file: \"" + path +
         "\"\nCreateFile failed: GetLastError returned " + std::to_string(code) + "\n";
}

#ifdef _WIN32
// Creation, last access and last write time of a file, in FILETIME ticks.
struct Times {
  uint64_t creation, access, modification;
};

FILETIME AsFileTime(uint64_t ticks) {
  return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

uint64_t Ticks(const FILETIME& t) { return (uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime; }

void SetTimes(const std::string& path, const Times& times) {
  HANDLE file = ::CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  const FILETIME creation = AsFileTime(times.creation), access = AsFileTime(times.access),
                 modification = AsFileTime(times.modification);
  EXPECT_TRUE(::SetFileTime(file, &creation, &access, &modification));
  ::CloseHandle(file);
}

Times GetTimes(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  EXPECT_TRUE(::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) << path;
  return Times{Ticks(data.ftCreationTime), Ticks(data.ftLastAccessTime),
               Ticks(data.ftLastWriteTime)};
}

// Whether the file system under `dir` keeps a creation time that is set.
// Windows' own file systems do; Wine on a POSIX file system cannot, and
// shows the last write time instead.
bool KeepsCreationTimes(const TempDir& dir) {
  const std::string probe = dir.File("creation-probe");
  WriteFile(probe, "");
  SetTimes(probe, Times{125000000000000000ull, 126000000000000000ull, 127000000000000000ull});
  const bool kept = GetTimes(probe).creation == 125000000000000000ull;
  ::DeleteFileA(probe.c_str());
  return kept;
}
#else
void SetTimes(const std::string& path, timespec access, timespec modification) {
  const timespec times[2] = {access, modification};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}
#endif

TEST(TabscrubTest, BannerWithoutArguments) {
  TempDir dir;
  RunResult run = Scrub(dir.path(), {});
  EXPECT_EQ(run.exit_status, 0);
  // The banner's bytes are the quote stripper's own; the pointer to the help
  // follows on standard error.
  EXPECT_EQ(run.err,
            "Run 'tabscrub --help' for its usage, what it reads and writes, and its exit statuses.\n");
  ASSERT_FALSE(run.out.empty());
  ASSERT_EQ(run.out.back(), '\n');

  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(run.out.substr(start, end - start));
  }
  ASSERT_EQ(lines.size(), 8u) << run.out;
  EXPECT_EQ(lines[0].size(), 79u) << lines[0];
  EXPECT_TRUE(lines[0].starts_with("tabscrub")) << lines[0];
  EXPECT_TRUE(lines[0].ends_with(" v 1.2")) << lines[0];
  for (int i = 1; i <= 3; ++i) {
    EXPECT_TRUE(lines[i].size() > 1 && lines[i][0] == ' ' && lines[i][1] != ' ') << lines[i];
    EXPECT_LE(lines[i].size(), 79u) << lines[i];
  }
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], "Usage:");
  EXPECT_EQ(lines[6], "tabscrub[.exe] <input file> [-nobak]");
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(ListDir(dir.path()), Names{});
}

TEST(TabscrubTest, RemovesQuotesAndKeepsEveryOtherByte) {
  TempDir dir;
  const std::string before =
      "\"Name\"\t\"Text\"\r\n"
      "\"a\"\t\"say \"\"hi\"\"\"\r\n"
      "\xE9t\xE9\t\x80\xFF\x00\x22\x01\n"
      "\t\t\r\n";
  const std::string after =
      "Name\tText\r\n"
      "a\tsay hi\r\n"
      "\xE9t\xE9\t\x80\xFF\x00\x01\n"
      "\t\t\r\n";
  WriteFile(dir.File("t.txt"), std::string(before.data(), before.size()));
  RunResult run = Scrub(dir.path(), {"t.txt"});
  EXPECT_EQ(run.exit_status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(testsupport::Hex(ReadFile(dir.File("t.txt"))), testsupport::Hex(after));
  EXPECT_EQ(ReadFile(dir.File("t.txt.bak")), before);
  EXPECT_EQ(ListDir(dir.path()), (Names{"t.txt", "t.txt.bak"}));
}

TEST(TabscrubTest, FilesAroundTheBlockSize) {
  for (size_t size : {1, 99, 100, 101, 199, 200, 250, 300, 1000, 4099}) {
    TempDir dir;
    const std::string before = Table(size);
    WriteFile(dir.File("t.txt"), before);
    RunResult run = Scrub(dir.path(), {"t.txt"});
    EXPECT_EQ(run.exit_status, 0) << size << ": " << run.err;
    EXPECT_EQ(ReadFile(dir.File("t.txt")), WithoutQuotes(before)) << size;
    EXPECT_EQ(ReadFile(dir.File("t.txt.bak")), before) << size;
  }
}

TEST(TabscrubTest, FileWithoutQuotesIsRewrittenByteForByte) {
  for (size_t size : {100, 250, 300}) {
    TempDir dir;
    std::string before = WithoutQuotes(Table(size * 2)).substr(0, size);
    WriteFile(dir.File("t.txt"), before);
    RunResult run = Scrub(dir.path(), {"t.txt"});
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(ReadFile(dir.File("t.txt")), before) << size;
    EXPECT_EQ(ReadFile(dir.File("t.txt.bak")), before) << size;
  }
}

TEST(TabscrubTest, FileOfOnlyQuotesBecomesEmpty) {
  TempDir dir;
  const std::string quotes(250, '"');
  WriteFile(dir.File("q.txt"), quotes);
  RunResult run = Scrub(dir.path(), {"q.txt"});
  EXPECT_EQ(run.exit_status, 0) << run.err;
  EXPECT_TRUE(testsupport::FileExists(dir.File("q.txt")));
  EXPECT_EQ(ReadFile(dir.File("q.txt")), "");
  EXPECT_EQ(ReadFile(dir.File("q.txt.bak")), quotes);
}

TEST(TabscrubTest, BackupIsKeptUnlessTheOptionIsTheLastOfTwoArguments) {
  struct Case {
    std::vector<std::string> options;
    bool backup_kept;
  };
  const Case cases[] = {
      {{}, true},
      {{"-nobak"}, false},
      {{"-NOBAK"}, false},
      {{"-bak"}, false},
      {{"-keep"}, true},
      {{"-nobak", "extra"}, true},
      {{"extra", "-nobak"}, true},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteFile(dir.File("t.txt"), "\"x\"\t1\r\n");
    std::vector<std::string> args{"t.txt"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    RunResult run = Scrub(dir.path(), args);
    std::string shown = c.options.empty() ? "(none)" : c.options[0];
    EXPECT_EQ(run.exit_status, 0) << shown << ": " << run.err;
    EXPECT_EQ(ReadFile(dir.File("t.txt")), "x\t1\r\n") << shown;
    const Names expected = c.backup_kept ? Names{"t.txt", "t.txt.bak"} : Names{"t.txt"};
    EXPECT_EQ(ListDir(dir.path()), expected) << shown;
  }
}

#ifdef _WIN32
TEST(TabscrubTest, RewrittenFileKeepsCreationAccessAndModificationTimes) {
  for (bool nobak : {false, true}) {
    TempDir dir;
    const std::string path = dir.File("t.txt");
    WriteFile(path, Table(250));
    const Times before{125000000000000001ull, 126000000000000002ull, 127000000000000003ull};
    SetTimes(path, before);
    RunResult run = Scrub(dir.path(), nobak ? Names{"t.txt", "-nobak"} : Names{"t.txt"});
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const Times after = GetTimes(path);
    if (KeepsCreationTimes(dir)) {
      EXPECT_EQ(after.creation, before.creation);
    }
    EXPECT_EQ(after.access, before.access);
    EXPECT_EQ(after.modification, before.modification);
    EXPECT_EQ(ReadFile(path), WithoutQuotes(Table(250)));
  }
}
#else
// POSIX file systems offer no way to set a creation time; the other two are kept.
TEST(TabscrubTest, RewrittenFileKeepsAccessAndModificationTimes) {
  for (bool nobak : {false, true}) {
    TempDir dir;
    const std::string path = dir.File("t.txt");
    WriteFile(path, Table(250));
    const timespec access{1000000000, 123456789};
    const timespec modification{1100000000, 987654321};
    SetTimes(path, access, modification);
    RunResult run = Scrub(dir.path(), nobak ? Names{"t.txt", "-nobak"} : Names{"t.txt"});
    ASSERT_EQ(run.exit_status, 0) << run.err;
    struct stat st = Stat(path);
    EXPECT_EQ(st.st_atim.tv_sec, access.tv_sec);
    EXPECT_EQ(st.st_atim.tv_nsec, access.tv_nsec);
    EXPECT_EQ(st.st_mtim.tv_sec, modification.tv_sec);
    EXPECT_EQ(st.st_mtim.tv_nsec, modification.tv_nsec);
    EXPECT_EQ(st.st_size, static_cast<off_t>(WithoutQuotes(Table(250)).size()));
  }
}
#endif

TEST(TabscrubTest, SecondRunBacksUpTheFirstRunsOutput) {
  TempDir dir;
  const std::string original = "\"a\"\t\"b\"\n";
  WriteFile(dir.File("t.txt"), original);
  ASSERT_EQ(Scrub(dir.path(), {"t.txt"}).exit_status, 0);
  EXPECT_EQ(ReadFile(dir.File("t.txt.bak")), original);
  RunResult second = Scrub(dir.path(), {"t.txt"});
  EXPECT_EQ(second.exit_status, 0) << second.err;
  EXPECT_EQ(ReadFile(dir.File("t.txt")), "a\tb\n");
  EXPECT_EQ(ReadFile(dir.File("t.txt.bak")), "a\tb\n");
}

TEST(TabscrubTest, EmptyFileIsReportedAndNothingChanges) {
  TempDir dir;
  WriteFile(dir.File("empty.txt"), "");
  RunResult run = Scrub(dir.path(), {"empty.txt"});
  // The notice stands as the desktop build shows it, without a line feed.
  ExpectFailure(run, "File \"empty.txt\" is empty.");
  EXPECT_EQ(ListDir(dir.path()), Names{"empty.txt"});

  // An older backup is not touched either: the check comes before any change.
  WriteFile(dir.File("empty.txt.bak"), "old");
  EXPECT_EQ(Scrub(dir.path(), {"empty.txt", "-nobak"}).exit_status, 1);
  EXPECT_EQ(ReadFile(dir.File("empty.txt.bak")), "old");
}

TEST(TabscrubTest, MissingFileIsReportedWithTheSystemCode) {
  TempDir dir;
  WriteFile(dir.File("absent.txt.bak"), "old");
  RunResult run = Scrub(dir.path(), {"absent.txt"});
  ExpectFailure(run, Missing("absent.txt", kCodes.file_not_found));
  EXPECT_EQ(ListDir(dir.path()), Names{"absent.txt.bak"});
  EXPECT_EQ(ReadFile(dir.File("absent.txt.bak")), "old");

  RunResult in_missing_dir = Scrub(dir.path(), {"nowhere/t.txt"});
  ExpectFailure(in_missing_dir, Missing("nowhere/t.txt", kCodes.path_not_found));
}

TEST(TabscrubTest, DirectoryAsInputIsRefusedUntouched) {
  TempDir dir;
  ASSERT_TRUE(testsupport::MakeDirectory(dir.File("sub")));
  WriteFile(dir.File("sub/t.txt"), "\"x\"");
  RunResult run = Scrub(dir.path(), {"sub"});
  ExpectFailure(run, "Could not open input file: \"sub\"\nCreateFile failed: GetLastError returned " +
                         std::to_string(kCodes.is_directory) + "\n");
  EXPECT_EQ(ListDir(dir.path()), Names{"sub"});
  EXPECT_EQ(ReadFile(dir.File("sub/t.txt")), "\"x\"");
}

TEST(TabscrubTest, InputPathOfAtMost255Characters) {
  TempDir dir;
  const std::string nest = std::string(100, 'd') + "/" + std::string(100, 'e');
  ASSERT_TRUE(testsupport::MakeDirectory(dir.File(nest.substr(0, 100))));
  ASSERT_TRUE(testsupport::MakeDirectory(dir.File(nest)));
  const std::string longest = nest + "/" + std::string(53, 'f');
  const std::string too_long = nest + "/" + std::string(54, 'g');
  ASSERT_EQ(longest.size(), 255u);
  ASSERT_EQ(too_long.size(), 256u);
  WriteFile(dir.File(longest), "\"1\"");
  WriteFile(dir.File(too_long), "\"2\"");

  RunResult refused = Scrub(dir.path(), {too_long});
  ExpectFailure(refused, "Input file path is longer than 255 characters: \"" + too_long + "\"\n");
  EXPECT_EQ(ReadFile(dir.File(too_long)), "\"2\"");

  RunResult accepted = Scrub(dir.path(), {longest});
  EXPECT_EQ(accepted.exit_status, 0) << accepted.err;
  EXPECT_EQ(ReadFile(dir.File(longest)), "1");
  EXPECT_EQ(ListDir(dir.File(nest)),
            (Names{std::string(53, 'f'), std::string(53, 'f') + ".bak", std::string(54, 'g')}));
}

// --- Failures part-way: what each leaves on disk --------------------------

TEST(TabscrubFailureTest, BackupThatCannotBeDeletedChangesNothing) {
  TempDir dir;
  WriteFile(dir.File("t.txt"), "\"x\"");
  ASSERT_TRUE(testsupport::MakeDirectory(dir.File("t.txt.bak")));
  WriteFile(dir.File("t.txt.bak/keep"), "k");
  RunResult run = Scrub(dir.path(), {"t.txt"});
  ExpectFailure(run, "Could not delete back file \"t.txt.bak\" \n"
                     "DeleteFile failed: GetLastError returned " +
                         std::to_string(kCodes.is_directory) + "\n");
  EXPECT_EQ(ReadFile(dir.File("t.txt")), "\"x\"");
  EXPECT_EQ(ReadFile(dir.File("t.txt.bak/keep")), "k");
}

#ifndef _WIN32
// The failures below are brought about with POSIX users, permission bits and
// resource limits (setuid, setrlimit through tabscrub_limited_run); Windows
// has none of these, so there they are brought about by other means
// (see the Windows tests at the end).

// Permission checks do not apply to root, so these tests drop to "nobody" when
// run as root. The working directory is prepared so that user can reach it.
class UnprivilegedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::MakeDirectory(work_));
    // The program itself must be reachable for that user: the banner shows it is.
    RunResult probe = Run({});
    if (probe.exit_status != 0) {
      GTEST_SKIP() << "tabscrub cannot be run as an unprivileged user here (exit status "
                   << probe.exit_status << "): " << probe.err;
    }
  }
  RunResult Run(const std::vector<std::string>& args) {
    return ScrubLimited(work_, {"--unprivileged"}, args);
  }
  std::string File(const std::string& name) const { return work_ + "/" + name; }

  TempDir dir_;
  std::string work_ = dir_.File("work");
};

TEST_F(UnprivilegedTest, UnreadableInputChangesNothing) {
  WriteFile(File("t.txt"), "\"x\"");
  ASSERT_EQ(::chmod(File("t.txt").c_str(), 0200), 0);
  RunResult run = Run({"t.txt"});
  ExpectFailure(
      run, "Could not open input file: \"t.txt\"\nCreateFile failed: GetLastError returned 13\n");
  EXPECT_EQ(ListDir(work_), Names{"t.txt"});
  ASSERT_EQ(::chmod(File("t.txt").c_str(), 0644), 0);  // so that a non-root test can look
  EXPECT_EQ(ReadFile(File("t.txt")), "\"x\"");
}

TEST_F(UnprivilegedTest, ReadOnlyDirectoryChangesNothing) {
  WriteFile(File("t.txt"), "\"x\"");
  // The table is the user's own, so that only the folder stands in the way.
  if (IsRoot()) {
    ASSERT_EQ(::chown(File("t.txt").c_str(), kNobody, kNobody), 0);
  }
  ASSERT_EQ(::chmod(work_.c_str(), 0555), 0);
  RunResult run = Run({"t.txt"});
  ExpectFailure(run,
                "Could not move file \"t.txt\" to \"t.txt.bak\"\n"
                "MoveFile failed: GetLastError returned 13\n");
  EXPECT_EQ(ListDir(work_), Names{"t.txt"});
  EXPECT_EQ(ReadFile(File("t.txt")), "\"x\"");

  // With an older backup there, its deletion is what fails.
  ASSERT_EQ(::chmod(work_.c_str(), 0755), 0);
  WriteFile(File("t.txt.bak"), "old");
  ASSERT_EQ(::chmod(work_.c_str(), 0555), 0);
  run = Run({"t.txt"});
  ExpectFailure(run,
                "Could not delete back file \"t.txt.bak\" \n"
                "DeleteFile failed: GetLastError returned 13\n");
  EXPECT_EQ(ReadFile(File("t.txt")), "\"x\"");
  EXPECT_EQ(ReadFile(File("t.txt.bak")), "old");
}

// Whether the system refuses a second name for a file to a user who may not
// also write it (then the backup cannot be made of another user's table).
bool HardLinksProtected() { return ReadFile("/proc/sys/fs/protected_hardlinks") == "1\n"; }

TEST_F(UnprivilegedTest, BackupNameThatCannotBeGivenLeavesTheOldBackupDeletedAndTheInputUnchanged) {
  if (!IsRoot()) GTEST_SKIP() << "needs root to give the input and the backup different owners";
  if (!HardLinksProtected()) GTEST_SKIP() << "the system lets any reader link another's file";
  // In a sticky directory the user may delete its own old backup but may not
  // give root's read-only input a second name.
  ASSERT_EQ(::chmod(work_.c_str(), 01777), 0);
  WriteFile(File("t.txt"), "\"x\"");
  WriteFile(File("t.txt.bak"), "old");
  ASSERT_EQ(::chown(File("t.txt.bak").c_str(), kNobody, kNobody), 0);
  RunResult run = Run({"t.txt"});
  ExpectFailure(run,
                "Could not move file \"t.txt\" to \"t.txt.bak\"\n"
                "MoveFile failed: GetLastError returned 1\n");
  EXPECT_EQ(ListDir(work_), Names{"t.txt"});
  EXPECT_EQ(ReadFile(File("t.txt")), "\"x\"");
}

TEST_F(UnprivilegedTest, TableThatCannotBeReplacedStaysWithItsBackup) {
  if (!IsRoot()) GTEST_SKIP() << "needs root to own the input";
  // In a sticky directory the user may read and write root's table and make
  // files of its own, but may not put another file in the table's place.
  ASSERT_EQ(::chmod(work_.c_str(), 01777), 0);
  const std::string before = Table(300);
  WriteFile(File("t.txt"), before);
  ASSERT_EQ(::chmod(File("t.txt").c_str(), 0666), 0);
  RunResult run = Run({"t.txt", "-nobak"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.out, "");
  // The file that could not be moved is named: the run's temporary file.
  EXPECT_TRUE(run.err.starts_with("Could not move file \".tabscrub-")) << run.err;
  EXPECT_TRUE(run.err.ends_with(".tmp\" to \"t.txt\"\nMoveFile failed: GetLastError returned 1\n"))
      << run.err;
  EXPECT_EQ(ListDir(work_), (Names{"t.txt", "t.txt.bak"}));
  EXPECT_EQ(ReadFile(File("t.txt")), before);
  EXPECT_EQ(ReadFile(File("t.txt.bak")), before);
}

TEST(TabscrubFailureTest, OutputThatCannotBeCreatedLeavesTheTableAndItsBackup) {
  TempDir dir;
  const std::string before = Table(300);
  WriteFile(dir.File("t.txt"), before);
  WriteFile(dir.File("t.txt.bak"), "old");
  // Standard input, output, error and the reopened backup use up four
  // descriptors, so creating the new file is the first open that fails.
  RunResult run = ScrubLimited(dir.path(), {"--nofile", "4"}, {"t.txt", "-nobak"});
  ASSERT_NE(run.exit_status, kRunnerSetupFailed) << run.err;
  ExpectFailure(run,
                "Could not open output file: \"t.txt\"\n"
                "CreateFile failed: GetLastError returned 24\n");
  EXPECT_EQ(ListDir(dir.path()), (Names{"t.txt", "t.txt.bak"}));
  EXPECT_EQ(ReadFile(dir.File("t.txt")), before);
  EXPECT_EQ(ReadFile(dir.File("t.txt.bak")), before);
}

TEST(TabscrubFailureTest, FileSizeLimitIsAWriteErrorThatLeavesTheTableAndItsBackup) {
  TempDir dir;
  const std::string before = Table(1000);
  ASSERT_GT(WithoutQuotes(before).size(), 512u);
  WriteFile(dir.File("t.txt"), before);
  // Files may grow to 512 bytes; the write that would pass that fails. The
  // runner leaves the signal the system sends then at its default action, so
  // a run that did not ignore it would die of it.
  RunResult run = ScrubLimited(dir.path(), {"--fsize", "512"}, {"t.txt", "-nobak"});
  ASSERT_NE(run.exit_status, kRunnerSetupFailed) << run.err;
  EXPECT_FALSE(run.signaled);
  ExpectFailure(run,
                "Could not write output file: \"t.txt\"\n"
                "WriteFile failed: GetLastError returned 27\n");
  EXPECT_EQ(ListDir(dir.path()), (Names{"t.txt", "t.txt.bak"}));
  EXPECT_EQ(ReadFile(dir.File("t.txt")), before);
  EXPECT_EQ(ReadFile(dir.File("t.txt.bak")), before);
}

#endif

#ifdef _WIN32
// On Windows another program that holds a file open without sharing it stops
// tabscrub from opening, renaming or deleting it (ERROR_SHARING_VIOLATION).
constexpr int kSharingViolation = 32;

class HeldOpen {
 public:
  explicit HeldOpen(const std::string& path)
      : handle_(::CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~HeldOpen() {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }
  HeldOpen(const HeldOpen&) = delete;
  HeldOpen& operator=(const HeldOpen&) = delete;
  bool held() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

TEST(TabscrubFailureTest, InputHeldOpenElsewhereChangesNothing) {
  TempDir dir;
  WriteFile(dir.File("t.txt"), "\"x\"");
  RunResult run;
  {
    HeldOpen hold(dir.File("t.txt"));
    ASSERT_TRUE(hold.held());
    run = Scrub(dir.path(), {"t.txt"});
  }
  ExpectFailure(run, Missing("t.txt", kSharingViolation));
  EXPECT_EQ(ListDir(dir.path()), Names{"t.txt"});
  EXPECT_EQ(ReadFile(dir.File("t.txt")), "\"x\"");
}

TEST(TabscrubFailureTest, BackupHeldOpenElsewhereChangesNothing) {
  TempDir dir;
  WriteFile(dir.File("t.txt"), "\"x\"");
  WriteFile(dir.File("t.txt.bak"), "old");
  RunResult run;
  {
    HeldOpen hold(dir.File("t.txt.bak"));
    ASSERT_TRUE(hold.held());
    run = Scrub(dir.path(), {"t.txt"});
  }
  ExpectFailure(run, "Could not delete back file \"t.txt.bak\" \n"
                     "DeleteFile failed: GetLastError returned " +
                         std::to_string(kSharingViolation) + "\n");
  EXPECT_EQ(ReadFile(dir.File("t.txt")), "\"x\"");
  EXPECT_EQ(ReadFile(dir.File("t.txt.bak")), "old");
}
#endif

}  // namespace
