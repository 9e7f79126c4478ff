// Shared by every test program: a temporary directory that cleans up after
// itself, a runner that starts one of the toolkit's programs in a directory
// and captures its standard output, standard error and exit status, and
// small helpers for file bytes.
#ifndef BAKE_TESTS_SUPPORT_TEST_SUPPORT_H_
#define BAKE_TESTS_SUPPORT_TEST_SUPPORT_H_

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path(), the directory separator and name
  std::string File(const std::string& name) const;

 private:
  std::string path_;
};

// While it lives, `dir` is the current directory and `bin_dir` the first
// folder on PATH (where a builder looks for its converter); the old ones come
// back when it goes.
class ScopedWorkspace {
 public:
  ScopedWorkspace(const std::string& dir, const std::string& bin_dir);
  ~ScopedWorkspace();
  ScopedWorkspace(const ScopedWorkspace&) = delete;
  ScopedWorkspace& operator=(const ScopedWorkspace&) = delete;

 private:
  std::string old_dir_;
  std::string old_path_;
};

// The folder of the build's programs (hivecast among them).
std::string BinDirectory();

struct RunResult {
  // 0-255 when the program exited (on Windows an exit code of -1 to -255, as
  // exit(-1) gives, reads as 255 to 1, the status POSIX reports for it).
  // When the program was killed: 128 + signal on POSIX, the exception code
  // on Windows.
  int exit_status = -1;
  bool signaled = false;
  // On Windows the C run-time writes each line feed to standard output and
  // standard error as CR LF; these hold the text with every CR LF read back
  // as LF, so that one expectation serves both systems.
  std::string out;
  std::string err;
};

// Full path of one of the toolkit's programs in the build's bin directory
// (with ".exe" on Windows).
std::string ProgramPath(const std::string& name);

// A path of the build machine's file system as this system names it: the
// same on POSIX; on Windows, run under Wine, "/a/b" becomes "Z:\a\b".
std::string NativePath(const std::string& path);

// The failures whose system texts the tests expect in messages.
enum class Failure {
  kNoSuchFile,     // the file does not exist
  kNoSuchFolder,   // a folder of the path does not exist
  kIsDirectory,    // a directory stands where a file is read or written
};
// The system's code for a failure: errno on POSIX (ENOENT, ENOENT, EISDIR),
// GetLastError on Windows (ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND,
// ERROR_ACCESS_DENIED).
int FailureCode(Failure failure);
// The system's description of that code, as the programs show it
// (platform::ErrorText).
std::string FailureText(Failure failure);

// The exit status a test sees for a program that ended with exit(-1): 255 on
// POSIX, where only the low 8 bits arrive; -1 on Windows (GoogleTest's death
// tests read the whole exit code).
#ifdef _WIN32
inline constexpr int kExitMinusOneStatus = -1;
#else
inline constexpr int kExitMinusOneStatus = 255;
#endif

// Creates one directory; false when it cannot (it exists, or its parent does not).
bool MakeDirectory(const std::string& path);

// Sets an environment variable of this process (and so of the programs it runs).
void SetEnvironment(const std::string& name, const std::string& value);

// True when taking a directory's write permission away stops this process from
// creating files in it: not for root on POSIX, and never on Windows, where a
// directory's read-only attribute does not stop anyone from writing into it.
bool PermissionsApply();

// Takes the write permission away (the read-only attribute on Windows); a
// folder keeps the permission to look inside.
void MakeReadOnly(const std::string& path);
// Gives it back.
void MakeWritable(const std::string& path);
// Lets the file be run as a program (every file may be on Windows).
void MakeExecutable(const std::string& path);

// Runs `program` (a path) with `args` in `cwd`, standard input empty.
// `extra_env` entries ("NAME=value") are added to the environment.
RunResult Run(const std::string& program, const std::vector<std::string>& args,
              const std::string& cwd, const std::vector<std::string>& extra_env = {});

// Standard error without the builders' warning lines ("<file>:<line>:
// warning: ...", "<file>: warning: ...", the run's "N warnings in M tables"
// and the line of a run that found none of its tables), for tests about the
// errors alone.
std::string WithoutWarnings(const std::string& err);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);
// Names of the entries of a directory, sorted.
std::vector<std::string> ListDir(const std::string& path);

// Bytes from a text of hex pairs ("01 08 FF"); white space is ignored.
std::string Bytes(const std::string& hex);
// Upper-case hex pairs separated by single spaces, for readable failures.
std::string Hex(const std::string& bytes);

// A database chunk written out independently of the programs' writers: the
// id, the length (one byte 2L below 128 bytes, else four bytes 2L+1) and
// the payload.
std::string Chunk(uint8_t id, const std::string& payload);
// A text field chunk: the text and its terminating zero byte.
std::string TextChunk(uint8_t id, const std::string& text);
// A 4-byte field chunk holding an integer or a single-precision real.
std::string IntChunk(uint8_t id, int32_t value);
std::string FloatChunk(uint8_t id, float value);
// `size` pseudo-random bytes (any value), the same for the same seed.
std::string RandomBytes(size_t size, uint32_t seed);
// The same without zero bytes: hostile text in any single-byte code page,
// which the builders read rather than refuse as a binary file.
std::string RandomTextBytes(size_t size, uint32_t seed);
// `size` pseudo-random characters drawn from `alphabet`, the same for the same seed.
std::string RandomText(size_t size, const std::string& alphabet, uint32_t seed);
// The bytes of an example table: examples/<program>/<table> in the source tree.
std::string ExampleTable(const std::string& program, const std::string& table);

// The ten bytes every database ends with: the empty object table and the
// object data chunk holding version 1.
std::string DatabaseTail();

}  // namespace testsupport

#endif  // BAKE_TESTS_SUPPORT_TEST_SUPPORT_H_
