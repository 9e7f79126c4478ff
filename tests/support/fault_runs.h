// Builder runs under failing conditions, for the end-to-end fault tests: a
// builder started in a folder with a file size limit, killed after a delay
// or when a file appears, several started at once; small file systems
// mounted over a folder; and what a run may leave on disk.
#ifndef BAKE_TESTS_SUPPORT_FAULT_RUNS_H_
#define BAKE_TESTS_SUPPORT_FAULT_RUNS_H_

#ifndef _WIN32
#include <sys/types.h>
#endif

#include <cstdint>
#include <string>
#include <vector>

namespace faults {

struct RunLimits {
  uint64_t file_size = 0;       // RLIMIT_FSIZE in bytes; 0 for none
  uint64_t address_space = 0;   // RLIMIT_AS in bytes; 0 for none
  int kill_after_ms = -1;       // SIGKILL after this delay; -1 for never
  std::string kill_when_file;   // SIGKILL once an entry with this prefix is in the folder
  int timeout_ms = 60000;       // SIGKILL and report a timeout after this
};

struct Outcome {
  int exit_status = -1;  // when it exited
  int signal = 0;        // the signal that ended it, 0 when it exited
  bool timed_out = false;
  bool killed_by_test = false;
  std::string err;  // its standard output and standard error
};

// Runs build/bin/<program> with `output` as its argument in `cwd`, with
// nothing in its way; on every system.
Outcome RunUndisturbed(const std::string& program, const std::string& output,
                       const std::string& cwd);

// Copies the example tables of `builder` into `dir`.
void CopyExamples(const std::string& builder, const std::string& dir);

// Entries of `dir` that a run must not leave: its private temporary files
// ("tempreg-..."), the fixed INI name and database temporary files.
std::vector<std::string> Leftovers(const std::string& dir);

#ifndef _WIN32
// The failing conditions below are POSIX's own: a file size limit
// (setrlimit), SIGKILL, and tmpfs mounted over a folder.

// Starts build/bin/<program> with `output` as its argument in `cwd`, its
// files limited to `file_size` bytes and its memory to `address_space`
// bytes of address space (0: no limit).
pid_t Start(const std::string& program, const std::string& output, const std::string& cwd,
            const std::string& err_file, uint64_t file_size = 0, uint64_t address_space = 0);
// Waits for a started run, applying the kill conditions of `limits`.
Outcome Finish(pid_t pid, const std::string& cwd, const std::string& err_file,
               const RunLimits& limits = {});
// Start and Finish.
Outcome RunBuilder(const std::string& program, const std::string& output, const std::string& cwd,
                   const RunLimits& limits = {});

// A small file system mounted over `dir` for the life of the object.
class SmallDisk {
 public:
  SmallDisk(const std::string& dir, uint64_t bytes);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool mounted() const { return mounted_; }
  const std::string& reason() const { return reason_; }
  // Fills the disk until only about `free_bytes` are left.
  void FillLeaving(uint64_t free_bytes);
  // Makes the mounted file system read-only.
  bool MakeReadOnly();

 private:
  std::string dir_;
  bool mounted_ = false;
  std::string reason_;
};
#endif

}  // namespace faults

#endif  // BAKE_TESTS_SUPPORT_FAULT_RUNS_H_
