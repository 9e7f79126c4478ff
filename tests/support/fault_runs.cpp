/*
 * Runs builder programs under failing conditions and reports how each run ended. RunUndisturbed
 * goes through the shared runner on every system. On POSIX, Start forks a child that moves into
 * the folder, sends both output streams to one file, applies resource limits and execs the
 * program; Finish then polls that child, kills it on a delay, a file appearing or a timeout, and
 * reads the captured file. RunBuilder pairs the two, with the captured file in a temporary folder.
 * SmallDisk mounts a sized tmpfs over a folder, can fill it or make it read-only, and unmounts it
 * when destroyed.
 */
#include "tests/support/fault_runs.h"

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "tests/support/test_support.h"

namespace faults {

namespace fs = std::filesystem;

Outcome RunUndisturbed(const std::string& program, const std::string& output,
                       const std::string& cwd) {
  const testsupport::RunResult run =
      testsupport::Run(testsupport::ProgramPath(program), {output}, cwd);
  Outcome outcome;
  outcome.exit_status = run.exit_status;
  // When the runner reports the run as signaled, its exit_status is taken as the signal number; an
  // exited run leaves 0 here.
  outcome.signal = run.signaled ? run.exit_status : 0;
  // The builders of direct tables report a failed save on standard output.
  outcome.err = run.out + run.err;
  return outcome;
}

void CopyExamples(const std::string& builder, const std::string& dir) {
  const fs::path examples = fs::path(BAKE_SOURCE_DIR) / "examples" / builder;
  // Without an error_code, a missing examples folder or a failed copy throws and fails the test
  // instead of copying nothing.
  for (const auto& entry : fs::directory_iterator(examples)) {
    fs::copy_file(entry.path(), fs::path(dir) / entry.path().filename(),
                  fs::copy_options::overwrite_existing);
  }
}

std::vector<std::string> Leftovers(const std::string& dir) {
  std::vector<std::string> found;
  for (const std::string& name : testsupport::ListDir(dir)) {
    if (name.starts_with("tempreg-") || name == "tempreg.ini" || name.find(".tmp") != std::string::npos) {
      found.push_back(name);
    }
  }
  return found;
}

#ifndef _WIN32
pid_t Start(const std::string& program, const std::string& output, const std::string& cwd,
            const std::string& err_file, uint64_t file_size, uint64_t address_space) {
  const std::string path = testsupport::ProgramPath(program);
  // Everything the child needs is made before fork.
  std::vector<char*> argv = {const_cast<char*>(path.c_str()), const_cast<char*>(output.c_str()),
                             nullptr};
  // The parent returns the fork result at once; from here on only the child runs, and it ends with
  // _exit so it never returns into the test's own code.
  pid_t pid = ::fork();
  if (pid != 0) return pid;
  if (::chdir(cwd.c_str()) != 0) ::_exit(125);
  // Both streams in one file: the builders of direct tables report a failed
  // save on standard output.
  int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0600);
  // Standard input comes from /dev/null so the builder can never wait on the terminal; any failed
  // open ends the child with 125 before exec, and a failed exec ends it with 126.
  int null = ::open("/dev/null", O_RDWR);
  if (err < 0 || null < 0) ::_exit(125);
  ::dup2(null, 0);
  ::dup2(err, 1);
  ::dup2(err, 2);
  // Soft and hard limits are both set, so the program cannot raise them again; 0 leaves the limit
  // as inherited.
  if (file_size != 0) {
    const rlimit limit = {file_size, file_size};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  if (address_space != 0) {
    const rlimit limit = {address_space, address_space};
    ::setrlimit(RLIMIT_AS, &limit);
  }
  // The signal's default, so that only the program's own handling counts.
  ::signal(SIGXFSZ, SIG_DFL);
  ::execv(path.c_str(), argv.data());
  ::_exit(126);
}

namespace {

bool HasEntryStartingWith(const std::string& dir, const std::string& prefix) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (entry.path().filename().string().starts_with(prefix)) return true;
  }
  return false;
}

}  // namespace

// Polls the child every 200 microseconds without blocking, so the kill conditions are checked
// while it runs, and loops until it is reaped so the status is the real one.
Outcome Finish(pid_t pid, const std::string& cwd, const std::string& err_file,
               const RunLimits& limits) {
  Outcome outcome;
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  while (true) {
    pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - start)
                             .count();
    // kill_after_ms of -1 never triggers; kill_when_file matches any entry whose name starts with
    // that prefix.
    bool kill_now = limits.kill_after_ms >= 0 && elapsed >= limits.kill_after_ms;
    kill_now = kill_now ||
               (!limits.kill_when_file.empty() && HasEntryStartingWith(cwd, limits.kill_when_file));
    if (elapsed >= limits.timeout_ms) {
      outcome.timed_out = true;
      kill_now = true;
    }
    // SIGKILL is sent once; later rounds only wait for the child to be reaped.
    if (kill_now && !outcome.killed_by_test) {
      ::kill(pid, SIGKILL);
      outcome.killed_by_test = true;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  // A signaled run keeps exit_status at -1, and an exited run keeps signal at 0.
  if (WIFEXITED(status)) outcome.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  outcome.err = testsupport::ReadFile(err_file);
  return outcome;
}

Outcome RunBuilder(const std::string& program, const std::string& output, const std::string& cwd,
                   const RunLimits& limits) {
  // Standard error is kept outside the folder, whose contents the tests check.
  testsupport::TempDir side;
  // The side folder outlives Finish, which copies the file's contents into the outcome before the
  // folder is removed on return.
  const std::string err_file = side.File("stderr");
  return Finish(Start(program, output, cwd, err_file, limits.file_size, limits.address_space), cwd, err_file,
                limits);
}

SmallDisk::SmallDisk(const std::string& dir, uint64_t bytes) : dir_(dir) {
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
  // Mounting needs privilege; on failure mounted_ stays false and reason_ holds the system's error
  // text, so tests can check mounted() and skip. For 1048576 bytes the options read
  // "size=1048576,mode=0777".
  if (::mount("bakefaults", dir.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    reason_ = std::string("cannot mount a small file system here: ") + std::strerror(errno);
    return;
  }
  mounted_ = true;
}

SmallDisk::~SmallDisk() {
  // MNT_DETACH unmounts even while files under the folder are still open.
  if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
}

void SmallDisk::FillLeaving(uint64_t free_bytes) {
  const std::string filler = dir_ + "/filler";
  int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return;
  const std::string block(4096, 'f');
  // Writes 4096-byte blocks until a write fails, which on a full tmpfs means no space is left.
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  const off_t size = ::lseek(fd, 0, SEEK_END);
  // The filler is cut back by free_bytes: filled to 1040384 bytes with free_bytes 8192 it keeps
  // 1032192; a free_bytes at or above the filler's size empties it.
  const off_t keep = size > static_cast<off_t>(free_bytes) ? size - static_cast<off_t>(free_bytes) : 0;
  // Should the truncation fail, the disk stays full, which is a case of its own.
  [[maybe_unused]] const int truncated = ::ftruncate(fd, keep);
  ::close(fd);
}

// Returns whether the remount succeeded.
bool SmallDisk::MakeReadOnly() {
  return ::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

#endif

}  // namespace faults
